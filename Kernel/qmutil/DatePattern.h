#pragma once

#include "Calendar.h"

#include <string>
#include <string_view>
#include <vector>

// The pattern language of dates ("DD.MM.YYYY") and times ("HH:MM:SS"). Letters may have either case.

namespace omvi::util
{

inline constexpr size_t kMaxDatePattern = 10;
inline constexpr size_t kMaxTimePattern = 8;
inline constexpr size_t kMaxPatternFields = 3;
inline constexpr std::string_view kDateLetters = "DMY";
inline constexpr std::string_view kDateSeparators = ":./-,";
inline constexpr std::string_view kDigits = "0123456789";

inline bool IsOneOf(char character, std::string_view characters)
{
    return characters.find(character) != characters.npos;
}

/// A field, which is a run of one letter, or any other single character.
struct PatternPiece
{
    char character; ///< in upper case
    size_t length;
    bool isField;
};

std::vector<PatternPiece> SplitPattern(std::string_view pattern, std::string_view fieldLetters);

enum class YearForm
{
    AsInPattern,
    TwoDigits
};

/// Nothing for a bad pattern. Numbers that are too large wrap round.
std::optional<std::string> FormatDate(Date date, std::string_view pattern, YearForm yearForm);
std::optional<std::string> FormatTime(Time time, std::string_view pattern);

/// Fields that the text does not reach are 0. Any separator matches any other, and no range is checked.
std::optional<Date> ParseDate(std::string_view text, std::string_view pattern);
std::optional<Time> ParseTime(std::string_view text, std::string_view pattern);

/// The patterns of full width with the order and the separator of a locale's format, such as "M/d/yy" or "h:mm tt".
std::string DatePatternOf(std::string_view localeFormat);
std::string TimePatternOf(std::string_view localeFormat);

} // namespace omvi::util
