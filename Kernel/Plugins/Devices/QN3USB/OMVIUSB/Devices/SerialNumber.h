#pragma once

#include <optional>
#include <string>

namespace omvi::usb
{

/// Two characters of sensor type and six of number.
inline constexpr size_t kSerialLength = 8;

/// The serial number at the end of the text that a second-generation sensor gives; none, and a line in the log, when
/// there is no sound one. It goes into file names, so it has letters and digits only.
std::optional<std::string> CheckQuellarSerial(const std::string& text);

} // namespace omvi::usb
