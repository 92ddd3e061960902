#include "WyImage.h"

#include "Platform/Text.h"

// The texts of an image that have a form: the software mark, the take type and the take strings.

namespace omvi
{
namespace
{

constexpr size_t kLongestSoftwareName = 8;
constexpr size_t kLongestSoftwareVersion = 4;

} // namespace

void CWyImage::SetSW(const std::string& name, const std::string& version)
{
    if (name.size() <= kLongestSoftwareName && version.size() <= kLongestSoftwareVersion)
        m_texts.software = Format("%s|%s|.|.|.|.|0|0", name.c_str(), version.c_str());
}

std::string CWyImage::GetClassicTakeType() const
{
    return (GetRegio().size() == 2 ? GetRegio() : "  ") + (GetType().size() == 2 ? GetType() : "??");
}

void CWyImage::SetRegio(std::string_view text)
{
    if (text.size() > 1)
        m_texts.regio = text;
}

void CWyImage::SetType(std::string_view text)
{
    if (text.size() > 1)
        m_texts.type = text;
}

void CWyImage::SetClassicTakeType(const char* code)
{
    const std::string_view text = code ? code : "";
    if (text.size() < 4)
        return;
    SetRegio(text.substr(0, 2));
    SetType(text.substr(2, 2));
}

std::string CWyImage::GetXRayParamValue(const char* key) const
{
    return GetValueFromTakeString(GetXRayParam().c_str(), key);
}

std::string CWyImage::GetAutoCorrValue(const char* key) const
{
    return GetValueFromTakeString(GetAutoCorr().c_str(), key);
}

std::string CWyImage::GetValueFromTakeString(const char* takeString, const char* key)
{
    if (!takeString || !key)
        return {};
    const std::string_view text = takeString;
    const size_t comma = text.find(',', text.find(key));
    if (comma == text.npos)
        return {};
    const std::string_view rest = text.substr(comma + 1);
    return std::string{rest.substr(0, rest.find(' '))};
}

} // namespace omvi
