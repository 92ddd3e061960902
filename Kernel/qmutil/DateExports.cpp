#include "QmUtil.h"

#include "CallerText.h"
#include "DateEntry.h"
#include "DatePattern.h"

#include "Platform/Boundary.h"
#include "Platform/Dialog.h"
#include "Platform/LocalTime.h"

#include <cstring>

namespace omvi
{
namespace
{

using namespace util;

struct Moment
{
    Date date;
    Time time;
};

Moment Now()
{
    const SYSTEMTIME now = LocalNow();
    const auto byte = [](WORD value) { return static_cast<uint8_t>(value); };
    return {{now.wYear, byte(now.wMonth), byte(now.wDay)}, {byte(now.wHour), byte(now.wMinute), byte(now.wSecond)}};
}

std::string UserFormat(LCTYPE which)
{
    char format[80]{};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, which, format, sizeof format);
    return format;
}

const char* UserDatePattern()
{
    static const std::string pattern = DatePatternOf(UserFormat(LOCALE_SSHORTDATE));
    return pattern.c_str();
}

const char* UserTimePattern()
{
    static const std::string pattern = TimePatternOf(UserFormat(LOCALE_STIMEFORMAT));
    return pattern.c_str();
}

/// Empty for a date that does not exist. The zero date shows the bare layout.
std::string UserDateText(Date date)
{
    constexpr Date kAnyDate{1998, 12, 24};
    const bool isZero = date == Date{};
    const Date shown = isZero ? kAnyDate : date;
    const SYSTEMTIME day{.wYear = shown.year, .wMonth = shown.month, .wDay = shown.day};
    char text[kDateTextSize]{};
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, 0, &day, UserDatePattern(), text, sizeof text))
        return {};
    for (char& character : text)
        if (isZero && IsCharAlphaNumericA(character))
            character = '0';
    return text;
}

/// Empty for a time that does not exist.
std::string UserTimeText(Time time)
{
    const SYSTEMTIME moment{.wHour = time.hour, .wMinute = time.minute, .wSecond = time.second};
    char text[kTimeTextSize]{};
    return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &moment, UserTimePattern(), text, sizeof text) ? text : "";
}

/// Runs a formatter. Without a result the output is empty.
template <class Formatter>
BOOL StoreFormatted(char* text, size_t size, Formatter formatter)
{
    const std::optional<std::string> result = ExportBoundary(std::optional<std::string>{}, formatter);
    StoreText(text, result ? std::string_view{*result} : "", static_cast<ptrdiff_t>(size));
    return text && result;
}

void StoreDate(Date date, WORD* year, BYTE* month, BYTE* day)
{
    Store(year, date.year);
    Store(month, date.month);
    Store(day, date.day);
}

void StoreTime(Time time, BYTE* hour, BYTE* minute, BYTE* second)
{
    Store(hour, time.hour);
    Store(minute, time.minute);
    Store(second, time.second);
}

short Sign(std::strong_ordering order)
{
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

int WINAPI SetActTimeDate()
{
    return 0;
}

void WINAPI GetActTime(BYTE* hour, BYTE* minute, BYTE* second)
{
    StoreTime(Now().time, hour, minute, second);
}

void WINAPI GetActDate(WORD* year, BYTE* month, BYTE* day)
{
    StoreDate(Now().date, year, month, day);
}

void WINAPI GetActTimeDate(WORD* year, BYTE* month, BYTE* day, BYTE* hour, BYTE* minute, BYTE* second)
{
    const auto [date, time] = Now();
    StoreDate(date, year, month, day);
    StoreTime(time, hour, minute, second);
}

BOOL WINAPI GetActTimeDateStr(char* text, const char* datePattern, const char* timePattern)
{
    const auto [date, time] = Now();
    if (!DateToStr(date.year, date.month, date.day, text, datePattern))
        return FALSE;
    char* end = text + std::strlen(text);
    *end++ = ' ';
    return TimeToStr(time.hour, time.minute, time.second, end, timePattern);
}

BOOL WINAPI IsTime(BYTE hour, BYTE minute, BYTE second)
{
    return IsTimeOfDay({hour, minute, second});
}

BOOL WINAPI IsDate(WORD year, BYTE month, BYTE day, BOOL allowEmpty)
{
    const Date date{year, month, day};
    return (allowEmpty && date == Date{}) || IsPlausibleDate(date, Now().date);
}

short WINAPI CompareTime(BYTE hour1, BYTE minute1, BYTE second1, BYTE hour2, BYTE minute2, BYTE second2)
{
    return Sign(Time{hour1, minute1, second1} <=> Time{hour2, minute2, second2});
}

short WINAPI CompareDate(WORD year1, BYTE month1, BYTE day1, WORD year2, BYTE month2, BYTE day2)
{
    return Sign(Date{year1, month1, day1} <=> Date{year2, month2, day2});
}

BOOL WINAPI TimeToStr(BYTE hour, BYTE minute, BYTE second, char* text, const char* pattern)
{
    const Time time{hour, minute, second};
    return StoreFormatted(text, kTimeTextSize,
                          [&] { return pattern ? FormatTime(time, pattern) : UserTimeText(time); });
}

BOOL WINAPI DateToStr(WORD year, BYTE month, BYTE day, char* text, const char* pattern)
{
    const Date date{year, month, day};
    return StoreFormatted(text, kDateTextSize, [&] {
        return pattern ? FormatDate(date, pattern, YearForm::AsInPattern) : UserDateText(date);
    });
}

BOOL WINAPI DateToStrShort(WORD year, BYTE month, BYTE day, char* text, const char* pattern)
{
    return StoreFormatted(text, kDateTextSize, [&] {
        return FormatDate({year, month, day}, pattern ? pattern : UserDatePattern(), YearForm::TwoDigits);
    });
}

BOOL WINAPI GetDlgItemDateStr(HWND dialog, int item, char* text, const char* pattern, BOOL allowZeroDate)
{
    return ExportBoundary(false, [&] {
        const std::string_view layout = pattern ? pattern : UserDatePattern();
        if (!text || !IsWindow(dialog) || layout.size() > kMaxDatePattern)
            return false;
        const std::string typed = WindowText(GetDlgItem(dialog, item));
        const auto tidy = TidyDateEntry(typed, layout, allowZeroDate, Now().date.year);
        StoreText(text, tidy.value_or(""), kDateTextSize);
        return tidy && tidy != typed;
    });
}

BOOL WINAPI StrToTime(BYTE* hour, BYTE* minute, BYTE* second, const char* text, const char* pattern)
{
    const auto time = ExportBoundary(std::optional<Time>{},
                                     [&] { return ParseTime(TextOf(text), pattern ? pattern : UserTimePattern()); });
    StoreTime(time.value_or(Time{}), hour, minute, second);
    return time.has_value();
}

BOOL WINAPI StrToDate(WORD* year, BYTE* month, BYTE* day, const char* text, const char* pattern)
{
    constexpr Date kUnreadable{0xFFFF, 0xFF, 0xFF};
    const auto date = ExportBoundary(std::optional<Date>{},
                                     [&] { return ParseDate(TextOf(text), pattern ? pattern : UserDatePattern()); });
    StoreDate(date.value_or(kUnreadable), year, month, day);
    return date.has_value();
}

BOOL WINAPI CalcDate(WORD year, BYTE month, BYTE day, short years, short months, short days, WORD* newYear,
                     BYTE* newMonth, BYTE* newDay)
{
    const auto date = AddToDate({year, month, day}, years, months, days);
    if (date)
        StoreDate(*date, newYear, newMonth, newDay);
    return date.has_value();
}

} // namespace omvi
