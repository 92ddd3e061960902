#include "ListingTime.h"

#include "Platform/Text.h"

#include <array>
#include <chrono>

namespace omvi::ftp
{
namespace
{

constexpr int64_t kSecondsPerDay = 86400;

int32_t Wrap(int64_t value)
{
    return static_cast<int32_t>(value);
}

} // namespace

int MonthIndex(std::string_view text)
{
    constexpr std::array kMonths{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (EqualsIgnoreCase(text, kMonths[i]))
            return static_cast<int>(i);
    return -1;
}

int32_t DateToTime(int32_t year, int32_t month, int32_t day)
{
    constexpr int64_t kDaysInYear = 365;
    constexpr int64_t kDaysIn4Years = 1461;
    constexpr int64_t kDaysInCentury = 36524;
    constexpr int64_t kDaysIn400Years = 146097;
    constexpr int64_t kDaysFrom1970ToMarch2000 = 11017;

    // Years start in March here, which makes the leap day their last and the months 30.6 days long.
    const bool isEarly = month < 2;
    const int64_t monthsSinceMarch = isEarly ? month + 10 : month - 2;
    int64_t periods = isEarly ? int64_t{year} - 1 : year;
    int64_t days = Wrap(day * int64_t{10} + monthsSinceMarch * 306 - 5) / 10;

    // Four periods make the next larger one. A leap day is always that of the last of the four.
    const auto addFourths = [&](int64_t daysInPeriod) {
        if (days == daysInPeriod)
        {
            periods -= 3;
            days = 4 * daysInPeriod;
        }
        else
            days += periods % 4 * daysInPeriod;
        periods /= 4;
    };
    addFourths(kDaysInYear);
    days += periods % 25 * kDaysIn4Years;
    periods /= 25;
    addFourths(kDaysInCentury);
    return Wrap((days + kDaysIn400Years * (periods - 2000 / 400) + kDaysFrom1970ToMarch2000) * kSecondsPerDay);
}

int32_t DateWithoutYear(int32_t month, int32_t day, int64_t now)
{
    constexpr int64_t kMaxAge = 350 * kSecondsPerDay;
    constexpr int kMaxYearsAhead = 99;

    const int currentYear = YearOf(now);
    for (int year = currentYear - 1;; ++year)
    {
        const int32_t date = DateToTime(year, month, day);
        if (Wrap(now - date) < kMaxAge || year == currentYear + kMaxYearsAhead)
            return date;
    }
}

int32_t AddTimeOfDay(int32_t date, int64_t hour, int64_t minute)
{
    return Wrap(date + hour * 3600 + minute * 60);
}

int YearOf(int64_t seconds)
{
    const std::chrono::sys_seconds time{std::chrono::seconds{seconds}};
    return int{std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(time)}.year()};
}

} // namespace omvi::ftp
