#pragma once

#include "Drivers/OmbrikUSB/SensorInfo.h"
#include "Drivers/OmbrikUSB/Settings.h"

// The XML documents of a first-generation sensor. An element that is missing reads as 0, empty or an invalid date.

namespace omvi::ombrik
{

inline constexpr std::string_view kProductName = "Ombrik";

std::string WriteSettingsDocument(const OmbrikSettings& settings);
/// None for a text that does not parse.
std::optional<OmbrikSettings> ReadSettingsDocument(std::string_view text);

std::string BuildSensorInfoDocument(const SensorInfo& info);
/// None for a text that does not parse, or for an error document.
std::optional<SensorInfo> ParseSensorInfoDocument(std::string_view text);

} // namespace omvi::ombrik
