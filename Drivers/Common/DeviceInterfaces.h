#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace omvi
{

/// The device interface classes of the sensors' kernel driver. Second-generation sensors are in the first.
inline constexpr GUID kSensorInterfaceClasses[] = {
    {0x016303A8, 0xC461, 0x4ECB, {0xBF, 0x8E, 0x24, 0x70, 0x3E, 0xC0, 0xD0, 0x6F}},
    {0x03515642, 0x4802, 0x467D, {0x8A, 0x6B, 0xF0, 0x31, 0x00, 0x33, 0x0F, 0x31}},
};

/// The device paths of a class that are present, without those that cannot be read.
std::vector<std::string> ListDeviceInterfaces(const GUID& interfaceClass);

} // namespace omvi
