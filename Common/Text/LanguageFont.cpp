// The character set and the font in which a language's texts can be shown.

#include "Common/Text/TextServerClient.h"

#include "Platform/Bytes.h"
#include "Platform/Text.h"

#include <algorithm>
#include <optional>

namespace omvi
{
namespace
{

struct LanguageCharset
{
    long language;
    BYTE charset;
};

constexpr LanguageCharset kCharsets[] = {
    {1025, ARABIC_CHARSET}, {1031, ANSI_CHARSET},    {1033, ANSI_CHARSET},     {1034, ANSI_CHARSET},
    {1036, ANSI_CHARSET},   {1040, ANSI_CHARSET},    {1041, SHIFTJIS_CHARSET}, {1042, HANGUL_CHARSET},
    {1043, ANSI_CHARSET},   {1049, RUSSIAN_CHARSET}, {2057, ANSI_CHARSET},     {2060, ANSI_CHARSET},
    {2067, ANSI_CHARSET},
};

constexpr int kSystemFontHeight = -1;

std::optional<LOGFONTA> SystemFont()
{
    LOGFONTA font{};
    return GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font) ? std::optional{font} : std::nullopt;
}

} // namespace

BYTE CTextServerClient::GetCharset()
{
    const auto known = std::ranges::find(kCharsets, Language(), &LanguageCharset::language);
    return known != std::end(kCharsets) ? known->charset : SystemFont().value_or(LOGFONTA{}).lfCharSet;
}

HFONT CTextServerClient::CreateLanguageFont(std::string& faceName, int& height)
{
    std::optional<LOGFONTA> font = SystemFont();
    if (!font || faceName.size() >= LF_FACESIZE)
        return nullptr;

    font->lfCharSet = GetCharset();
    if (faceName.empty())
        faceName = font->lfCharSet == RUSSIAN_CHARSET ? "Arial Cyr" : "Arial";
    else if (EqualsIgnoreCase(faceName, "SYSTEM"))
        faceName = FieldText(font->lfFaceName);
    if (height == kSystemFontHeight)
        height = font->lfHeight;

    SetFieldText(font->lfFaceName, faceName);
    font->lfHeight = height;
    return CreateFontIndirectA(&*font);
}

} // namespace omvi
