#include "Common/Plugin/VersionText.h"

#include "Platform/Text.h"

namespace omvi
{

std::string LongVersionText(const VersionInfo::Numbers& version)
{
    const auto [major, minor, build, revision] = version;
    if (revision != 0)
        return Format("%d.%d.%d.%d", major, minor, build, revision);
    return build != 0 ? Format("%d.%d.%d", major, minor, build) : Format("%d.%d", major, minor);
}

std::string ProductVersionText(const std::string& path)
{
    const std::optional<VersionInfo> info = VersionInfo::Read(path);
    return info ? LongVersionText(info->ProductVersion()) : "";
}

std::string ShortVersionText(const VersionInfo::Numbers& version, bool withBuild)
{
    const auto [major, minor, build, revision] = version;
    return Format("%d.%d", major % 10, minor % 10) + (withBuild ? std::to_string(build % 10) : "");
}

} // namespace omvi
