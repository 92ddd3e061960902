#include "StepVersion.h"

#include "Platform/Library.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Platform/VersionInfo.h"

#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

/// By this much the major version of VANTIRO's program is ahead of the product's.
constexpr uint16_t kVantiroMajorOffset = 5;

uint16_t LeadingDigits(std::string_view text)
{
    return static_cast<uint16_t>(LeadingInt(text.substr(0, text.find_first_not_of("0123456789"))));
}

std::optional<CStepVersion> AskLibrary(const std::string& path)
{
    const Library library = FolderOf(path).empty() ? Library::Load(path) : Library::LoadFrom(path);
    DLLGETVERSIONPROC getVersion = nullptr;
    DLLVERSIONINFO info{.cbSize = sizeof info};
    if (!library.Bind(getVersion, "DllGetVersion") || FAILED(getVersion(&info)))
        return std::nullopt;
    return CStepVersion{{LOWORD(info.dwMajorVersion), LOWORD(info.dwMinorVersion), LOWORD(info.dwBuildNumber), 0}};
}

} // namespace

CStepVersion CStepVersion::Parse(std::string_view text)
{
    CStepVersion version;
    for (uint16_t& part : version.parts)
    {
        part = LeadingDigits(text);
        const size_t dot = text.find('.');
        if (dot == 0 || dot == text.npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return version;
}

std::optional<CStepVersion> CStepVersion::ReadFromFile(const std::string& path)
{
    const std::optional<VersionInfo> info = VersionInfo::Read(path);
    if (!info)
        return AskLibrary(path);
    CStepVersion version{info->ProductVersion()};
    if (ToLower(path).find("vantiro.exe") != path.npos && version.parts[0] > kVantiroMajorOffset)
        version.parts[0] -= kVantiroMajorOffset;
    return version;
}

} // namespace omvi::discstart
