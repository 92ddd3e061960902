#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace omvi
{

/// A day of the years 100 to 9999, which is what an automation date holds. Empty for an invalid date.
using SensorDate = std::optional<std::chrono::year_month_day>;

inline constexpr size_t kDateTextSize = 8;

SensorDate MakeDate(int year, int month, int day);

/// MMDDYYYY, as a sensor stores it. An invalid date is "-01-01-0".
std::string DateToText(const SensorDate& date);
SensorDate TextToDate(std::string_view text);

} // namespace omvi
