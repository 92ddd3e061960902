#include "Platform/Encoding.h"

#include <windows.h>

namespace omvi
{
namespace
{

std::wstring Decode(UINT codePage, std::string_view text)
{
    // No code page needs more UTF-16 units than bytes.
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string Encode(UINT codePage, std::wstring_view wide)
{
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(size, '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

} // namespace

std::wstring ToWide(std::string_view ansi)
{
    return Decode(CP_ACP, ansi);
}

std::string ToAnsi(std::wstring_view wide)
{
    return Encode(CP_ACP, wide);
}

std::string ToOem(std::string_view ansi)
{
    return Encode(CP_OEMCP, ToWide(ansi));
}

std::string FromOem(std::string_view oem)
{
    return ToAnsi(Decode(CP_OEMCP, oem));
}

std::string ToUtf8(std::wstring_view wide)
{
    return Encode(CP_UTF8, wide);
}

std::wstring FromUtf8(std::string_view utf8)
{
    return Decode(CP_UTF8, utf8);
}

std::string Ansi(std::string_view literal)
{
    return ToAnsi(FromUtf8(literal));
}

} // namespace omvi
