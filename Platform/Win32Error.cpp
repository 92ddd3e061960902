#include "Platform/Win32Error.h"

#include "Platform/Text.h"

namespace omvi
{

std::string SystemErrorText(DWORD code, LANGID language)
{
    char text[1024];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        language, text, sizeof text, nullptr);
    return std::string{TrimRight({text, length})};
}

Win32Error::Win32Error(const std::string& action, DWORD code)
    : runtime_error{Format("%s: %s (%lu)", action.c_str(), SystemErrorText(code).c_str(), code)}, m_code{code}
{
}

void ThrowLastError(std::string_view action, std::string_view subject)
{
    const DWORD code = GetLastError();
    throw Win32Error{std::string{action}.append(subject.empty() ? "" : " ").append(subject), code};
}

} // namespace omvi
