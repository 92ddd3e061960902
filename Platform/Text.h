#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Has the compiler check a function's arguments against its format. To MinGW plain "printf" is Microsoft's dialect.
#ifdef __clang__
#define OMVI_PRINTF(formatIndex, firstArgument) [[gnu::format(printf, formatIndex, firstArgument)]]
#else
#define OMVI_PRINTF(formatIndex, firstArgument) [[gnu::format(gnu_printf, formatIndex, firstArgument)]]
#endif

namespace omvi
{

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

/// printf into a string of whatever length it takes.
OMVI_PRINTF(1, 2) std::string Format(const char* format, ...);
OMVI_PRINTF(1, 0) std::string FormatList(const char* format, va_list arguments);

/// For a format that comes from outside, such as a translated text: puts the arguments in for its conversions ("%s",
/// "%d", "%08x", ...) in turn, reduces "%%" and copies everything else, surplus conversions included.
std::string Substitute(std::string_view format, const std::vector<std::string>& arguments);

std::string_view TrimLeft(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimRight(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

/// The pieces between the separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// These know the letters A to Z only, whatever the locale: they are for keywords, switches and extensions.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// The integer with which a text starts, after white space and a sign; 0 without one. Stops at the type's limits.
int32_t LeadingInt(std::string_view text);

/// The number with which a text starts, with "." as its decimal point in every locale; 0 without one.
double LeadingDouble(std::string_view text);

} // namespace omvi
