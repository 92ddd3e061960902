#include "TemplateConversion.h"

#include "Common/Host/HostFolder.h"
#include "Common/Host/Vantiro.h"
#include "Common/Plugin/HostVersion.h"
#include "Platform/VersionInfo.h"

namespace omvi::usb
{
namespace
{

/// From file version 6 on, the major number of VANTIRO's program file is 5 above that of the product.
constexpr int kMajorOffset = 5;

bool ProgramFileIsVersion23()
{
    const std::string folder = HostFolderOf(OpenHostServerKey());
    const std::optional<VersionInfo> file =
        VersionInfo::Read((folder.empty() ? kDefaultHostFolder : folder) + "Vantiro.exe");
    if (!file)
        return false;
    const auto [major, minor, build, revision] = file->ProductVersion();
    return (major > kMajorOffset ? major - kMajorOffset : major) == 2 && minor == 3;
}

bool HostLacksTemplateVerb()
{
    const std::optional<HostVersion> version = GetHostVersion();
    return version && ((version->major == 1 && version->minor < 8) || ProgramFileIsVersion23());
}

} // namespace

bool HostWaitsForTemplateTake()
try
{
    const CVantiroAppDriver host = HostLacksTemplateVerb() ? FindRunningVantiro() : CVantiroAppDriver{};
    const HostExam exam = host ? host.GetExam() : HostExam{};
    const HostImageWindow window = exam ? exam.GetSelectedWindow() : HostImageWindow{};
    return window && !window.GetImage();
}
catch (const ComError&)
{
    return false;
}

} // namespace omvi::usb
