#pragma once

#include <stdexcept>
#include <string>

#include <windows.h>

namespace omvi
{

/// The system's text for an error code or HRESULT, without its closing line break; empty when it has none. The
/// neutral language lets the system choose; `kUserLanguage` asks for the user's default language alone.
std::string SystemErrorText(DWORD code, LANGID language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));

inline constexpr LANGID kUserLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

/// A failed call of Windows.
class Win32Error : public std::runtime_error
{
public:
    Win32Error(const std::string& action, DWORD code);

    DWORD Code() const { return m_code; }

private:
    DWORD m_code;
};

/// Throws the thread's last error: "<action> <subject>: <the system's text>".
[[noreturn]] void ThrowLastError(std::string_view action, std::string_view subject = {});

} // namespace omvi
