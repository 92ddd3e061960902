#pragma once

#include <cstdint>
#include <string_view>

// The times of a listing are seconds since 1970 in 32 bits. They wrap in 2038, and for any nonsense in a line.

namespace omvi::ftp
{

/// 0 for "jan" to 11 for "dec", in either case; -1 for any other text.
int MonthIndex(std::string_view text);

/// The start of a day. `month` counts from 0.
int32_t DateToTime(int32_t year, int32_t month, int32_t day);

/// The start of a day that lies in the earliest year that puts it less than 350 days before `now`.
int32_t DateWithoutYear(int32_t month, int32_t day, int64_t now);

int32_t AddTimeOfDay(int32_t date, int64_t hour, int64_t minute);

int YearOf(int64_t seconds);

} // namespace omvi::ftp
