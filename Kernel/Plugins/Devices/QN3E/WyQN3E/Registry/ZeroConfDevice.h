#pragma once

#include "Network/IpRules.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace omvi
{

/// A device as it has announced itself. Nothing but its name, type and domain is known until it is resolved.
struct CZeroConfDevice
{
    std::string serviceName;
    std::string type;
    std::string domain;
    std::string fullName;
    uint32_t interfaceIndex = 0;
    std::string hostTarget;
    std::string address = kNoAddress;
    uint16_t port = 0;
    std::string mac; ///< Twelve upper-case hexadecimal digits.
    std::string state;
};

/// The text for the TXT key "DeviceState".
std::string_view DeviceStateToText(int code);

/// What VANTIRO is told of a device in that state: "OK", "BUSY", "RESCUE" or "ERROR".
std::string_view ModalityStateOf(std::string_view stateText);

} // namespace omvi
