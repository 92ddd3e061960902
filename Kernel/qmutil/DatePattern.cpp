#include "DatePattern.h"

#include "Platform/Text.h"

#include <algorithm>
#include <array>

namespace omvi::util
{
namespace
{

struct Language
{
    std::string_view letters;
    std::string_view separators;
    size_t maxLength;
};

constexpr Language kDates{kDateLetters, kDateSeparators, kMaxDatePattern};
constexpr Language kTimes{"HMS", ":. ", kMaxTimePattern};

/// The numbers of the fields, in the order of a language's letters.
using FieldValues = std::array<int, kMaxPatternFields>;

constexpr size_t kFieldWidth = 2;
constexpr size_t kFullYearWidth = 4;

/// Whatever follows the third field is ignored.
std::vector<PatternPiece> UsedPieces(std::string_view pattern, const Language& language)
{
    std::vector<PatternPiece> pieces = SplitPattern(pattern, language.letters);
    auto end = pieces.begin();
    for (size_t fields = 0; end != pieces.end() && fields < kMaxPatternFields; ++end)
        fields += end->isField;
    pieces.erase(end, pieces.end());
    return pieces;
}

bool IsFullYear(char letter, size_t width)
{
    return letter == 'Y' && width == kFullYearWidth;
}

std::optional<std::string> FormatFields(const FieldValues& values, std::string_view pattern, const Language& language,
                                        YearForm yearForm)
{
    if (pattern.size() > language.maxLength)
        return std::nullopt;

    std::string text;
    for (const PatternPiece& piece : UsedPieces(pattern, language))
    {
        if (IsOneOf(piece.character, language.separators))
        {
            text += piece.character;
            continue;
        }
        const bool fullYear = IsFullYear(piece.character, piece.length);
        if (!piece.isField || (piece.length != kFieldWidth && !fullYear))
            return std::nullopt;
        const int value = values[language.letters.find(piece.character)];
        text += fullYear && yearForm == YearForm::AsInPattern ? Format("%04d", value) : Format("%02d", value % 100);
    }
    return text;
}

std::optional<FieldValues> ParseFields(std::string_view text, std::string_view pattern, const Language& language)
{
    FieldValues values{};
    for (const PatternPiece& piece : UsedPieces(pattern, language))
    {
        if (text.empty())
            break;
        if (!piece.isField)
        {
            if (!IsOneOf(text.front(), language.separators))
                return std::nullopt;
            text.remove_prefix(1);
            continue;
        }
        int& value = values[language.letters.find(piece.character)];
        const std::string_view digits = text.substr(0, std::min(text.find_first_not_of(kDigits), piece.length));
        if (value != 0 || digits.empty() ||
            (digits.size() > kFieldWidth && !IsFullYear(piece.character, digits.size())))
            return std::nullopt;
        value = LeadingInt(digits);
        text.remove_prefix(digits.size());
    }
    return values;
}

} // namespace

std::vector<PatternPiece> SplitPattern(std::string_view pattern, std::string_view fieldLetters)
{
    std::vector<PatternPiece> pieces;
    for (const char character : ToUpper(pattern))
    {
        const bool isField = IsOneOf(character, fieldLetters);
        if (isField && !pieces.empty() && pieces.back().character == character)
            ++pieces.back().length;
        else
            pieces.push_back({character, 1, isField});
    }
    return pieces;
}

std::optional<std::string> FormatDate(Date date, std::string_view pattern, YearForm yearForm)
{
    return FormatFields({date.day % 32, date.month % 13, date.year % 10000}, pattern, kDates, yearForm);
}

std::optional<std::string> FormatTime(Time time, std::string_view pattern)
{
    return FormatFields({time.hour % 24, time.minute % 60, time.second % 60}, pattern, kTimes, YearForm::AsInPattern);
}

std::optional<Date> ParseDate(std::string_view text, std::string_view pattern)
{
    const auto values = ParseFields(text, pattern, kDates);
    if (!values)
        return std::nullopt;
    const auto [day, month, year] = *values;
    return Date{static_cast<uint16_t>(year >= 1 && year <= 99 ? 1900 + year : year), static_cast<uint8_t>(month),
                static_cast<uint8_t>(day)};
}

std::optional<Time> ParseTime(std::string_view text, std::string_view pattern)
{
    const auto values = ParseFields(text, pattern, kTimes);
    if (!values)
        return std::nullopt;
    const auto [hour, minute, second] = *values;
    return Time{static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second)};
}

std::string DatePatternOf(std::string_view localeFormat)
{
    std::string order;
    char separator = '/';
    // The letters at the end supply those that the format lacks.
    for (const char character : ToUpper(localeFormat) + std::string{kDateLetters})
    {
        if (!IsOneOf(character, kDateLetters))
            separator = IsOneOf(character, kDateSeparators) ? character : '/';
        else if (!IsOneOf(character, order))
            order += character;
        if (order.size() == kDateLetters.size())
            break;
    }

    constexpr std::array kFields{"dd", "MM", "yyyy"};
    const auto field = [&](size_t place) { return kFields[kDateLetters.find(order[place])]; };
    return Format("%s%c%s%c%s", field(0), separator, field(1), separator, field(2));
}

std::string TimePatternOf(std::string_view localeFormat)
{
    const size_t at = ToUpper(localeFormat).find_first_not_of(kTimes.letters);
    const char separator =
        at != localeFormat.npos && IsOneOf(localeFormat[at], kTimes.separators) ? localeFormat[at] : ':';
    return Format("HH%cmm%css", separator, separator);
}

} // namespace omvi::util
