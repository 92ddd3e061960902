#pragma once

#include <cstdint>
#include <string>

namespace omvi
{

/// Where and when a UDP packet came from.
struct CQmNetPacketInfo
{
    uint32_t receiveTime = 0;  ///< Seconds since 1970.
    std::string senderAddress; ///< Dotted IPv4.
    uint16_t senderKey = 0;    ///< The header's packet key as the sender sent it.
};

} // namespace omvi
