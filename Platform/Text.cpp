#include "Platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace omvi
{
namespace
{

std::string ShiftLetters(std::string_view text, char from, char to)
{
    std::string shifted{text};
    for (char& c : shifted)
        if (c >= from && c <= from + ('z' - 'a'))
            c = static_cast<char>(c - from + to);
    return shifted;
}

/// `from_chars` takes neither white space nor a plus sign.
std::string_view NumberText(std::string_view text)
{
    text = TrimLeft(text);
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

/// The length of the printf conversion with which `text` starts, or 0.
size_t ConversionLength(std::string_view text)
{
    if (!text.starts_with('%'))
        return 0;
    const size_t letter = text.find_first_not_of("-+#.0123456789hl", 1);
    return letter != text.npos && std::string_view{"sdiuxXcfg"}.find(text[letter]) != text.npos ? letter + 1 : 0;
}

} // namespace

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatList(const char* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string Substitute(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string text;
    auto argument = arguments.begin();
    while (!format.empty())
    {
        const size_t conversion = argument == arguments.end() ? 0 : ConversionLength(format);
        if (conversion > 0)
        {
            text += *argument++;
            format.remove_prefix(conversion);
        }
        else
        {
            text += format.front();
            format.remove_prefix(format.starts_with("%%") ? 2 : 1);
        }
    }
    return text;
}

std::string_view TrimLeft(std::string_view text, std::string_view characters)
{
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view characters)
{
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters)
{
    return TrimLeft(TrimRight(text, characters), characters);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string replaced;
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        replaced.append(text.substr(0, at)).append(to);
    return replaced.append(text);
}

std::string ToLower(std::string_view text)
{
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

int32_t LeadingInt(std::string_view text)
{
    using Limits = std::numeric_limits<int32_t>;
    text = NumberText(text);
    int32_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? Limits::min() : Limits::max();
    return value;
}

double LeadingDouble(std::string_view text)
{
    text = NumberText(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace omvi
