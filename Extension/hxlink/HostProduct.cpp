#include "HostProduct.h"

#include "Platform/Text.h"
#include "Platform/VersionInfo.h"

namespace omvi
{
namespace
{

constexpr size_t kNameLength = 8;
constexpr size_t kVersionLength = 4;

/// 6.1.0.0 is "6.1", and 6.1.2.0 is "6.12".
std::string VersionText(const VersionInfo::Numbers& numbers)
{
    return Format("%u.%u", numbers[0], numbers[1]) + (numbers[2] ? std::to_string(numbers[2]) : "");
}

} // namespace

std::optional<HostProduct> GetVersionInfo(const std::string& program)
{
    const std::optional<VersionInfo> info = VersionInfo::Read(program);
    if (!info || info->Translations().empty())
        return std::nullopt;

    const VersionInfo::Translation translation = info->Translations().front();
    const std::optional<std::string> name = info->Text(translation, "ProductName");
    std::optional<std::string> version = info->Text(translation, "ProductVersion");
    if (!name || !version)
        return std::nullopt;
    if (version->find(',') != version->npos)
        version = VersionText(info->ProductVersion());
    return HostProduct{name->substr(0, kNameLength), version->substr(0, kVersionLength)};
}

} // namespace omvi
