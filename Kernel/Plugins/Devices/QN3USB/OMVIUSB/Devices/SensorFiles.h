#pragma once

#include <optional>
#include <string>

// Sensor files as the sensor-management program keeps them. A program that is absent or fails has no file and takes
// none.

namespace omvi::usb
{

/// The path; empty when there is none.
std::string GetInstalledSensorFile(const std::string& serial);

bool InstallSensorFile(const std::string& serial, const std::string& path);

/// The serial number for which a sensor file was made; none when it is no usable sensor file.
std::optional<std::string> ReadSensorName(const std::string& path);

} // namespace omvi::usb
