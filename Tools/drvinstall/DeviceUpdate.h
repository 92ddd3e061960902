#pragma once

#include <windows.h>

#include <string>

namespace omvi
{

/// Gives the devices with a hardware id the driver of an INF file: at once when one is plugged in, else when it next
/// is. `setupClass` is a GUID without braces. Prints what happens and returns the exit code.
DWORD UpdateDevice(const std::string& inf, const std::string& hardwareId, std::string setupClass);

} // namespace omvi
