#pragma once

#include <string>
#include <string_view>

// Unless its name says otherwise, a narrow text is in the ANSI code page.

namespace omvi
{

std::wstring ToWide(std::string_view ansi);
std::string ToAnsi(std::wstring_view wide);

std::string ToOem(std::string_view ansi);
std::string FromOem(std::string_view oem);

std::string ToUtf8(std::wstring_view wide);
std::wstring FromUtf8(std::string_view utf8);

/// A literal of our UTF-8 sources as ANSI text: `Ansi("Gerät")`.
std::string Ansi(std::string_view literal);

} // namespace omvi
