#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace omvi::util
{

/// Three numbers as a caller gave them: not necessarily a day of the calendar. All zeros mean no date.
struct Date
{
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;

    auto operator<=>(const Date&) const = default;
};

struct Time
{
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    auto operator<=>(const Time&) const = default;
};

bool IsTimeOfDay(Time time);

/// Whether a living patient can have been born or X-rayed on that day.
bool IsPlausibleDate(Date date, Date today);

/// Adds the days first. The day is then limited to the length of the month that results.
std::optional<Date> AddToDate(Date date, int years, int months, int days);

} // namespace omvi::util
