#pragma once

#include "Network/IpRules.h"

namespace omvi
{

struct HostAddress
{
    std::string address = kNoAddress;
    std::string mac; ///< Empty when the host does not answer.
};

/// The first of a host's IPv4 addresses that answers an ARP request, or else its last. It may take seconds.
HostAddress LookUpHost(const char* hostName);

} // namespace omvi
