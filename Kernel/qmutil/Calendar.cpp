#include "Calendar.h"

#include <algorithm>
#include <array>
#include <limits>

namespace omvi::util
{
namespace
{

constexpr int kFirstYear = 1880;
constexpr int kMonthsPerYear = 12;

/// A date that can leave the range of `Date` while it is being moved.
struct MovingDate
{
    int year;
    int month;
    int day;
};

bool IsMonth(int month)
{
    return month >= 1 && month <= kMonthsPerYear;
}

int MonthLength(int year, int month)
{
    constexpr std::array kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leapYear ? 29 : kLengths.at(static_cast<size_t>(month - 1));
}

void AddMonths(MovingDate& date, int months)
{
    date.month += months % kMonthsPerYear;
    const int carry = date.month > kMonthsPerYear ? 1 : date.month < 1 ? -1 : 0;
    date.month -= carry * kMonthsPerYear;
    date.year += months / kMonthsPerYear + carry;
}

void StepForward(MovingDate& date)
{
    if (++date.day <= MonthLength(date.year, date.month))
        return;
    AddMonths(date, 1);
    date.day = 1;
}

void StepBack(MovingDate& date)
{
    if (--date.day >= 1)
        return;
    AddMonths(date, -1);
    date.day = MonthLength(date.year, date.month);
}

} // namespace

bool IsTimeOfDay(Time time)
{
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

bool IsPlausibleDate(Date date, Date today)
{
    return date.year >= kFirstYear && date <= today && IsMonth(date.month) && date.day >= 1 &&
           date.day <= MonthLength(date.year, date.month);
}

std::optional<Date> AddToDate(Date date, int years, int months, int days)
{
    if (days != 0 && !IsMonth(date.month))
        return std::nullopt;

    MovingDate moved{date.year, date.month, date.day};
    for (; days > 0; --days)
        StepForward(moved);
    for (; days < 0; ++days)
        StepBack(moved);
    AddMonths(moved, months);
    moved.year += years;

    if (moved.year < 0 || moved.year > std::numeric_limits<uint16_t>::max() || !IsMonth(moved.month))
        return std::nullopt;
    return Date{static_cast<uint16_t>(moved.year), static_cast<uint8_t>(moved.month),
                static_cast<uint8_t>(std::min(moved.day, MonthLength(moved.year, moved.month)))};
}

} // namespace omvi::util
