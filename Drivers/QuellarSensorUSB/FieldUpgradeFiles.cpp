#include "FieldUpgradeFiles.h"

#include "Drivers/Common/FirmwareFiles.h"
#include "Platform/File.h"

namespace omvi::quellar
{
namespace
{

constexpr const char* kLoaderFile = "fieldupgrade.hex";
constexpr const char* kFirmwareFile = "Quellar.hex";

} // namespace

std::optional<FieldUpgradeTexts> UnpackFieldUpgrade(const std::string& path)
try
{
    const auto file = ReadFirmwareFile(path);
    const auto texts = file ? SplitFieldUpgradeFile(AsText(*file)) : std::nullopt;
    if (texts)
    {
        WriteWholeFile(TempFolder() + kLoaderFile, AsBytes(texts->loader));
        WriteWholeFile(TempFolder() + kFirmwareFile, AsBytes(texts->firmware));
    }
    return texts;
}
catch (const Win32Error&)
{
    return std::nullopt;
}

void DeleteFieldUpgradeFiles()
{
    for (const char* name : {kLoaderFile, kFirmwareFile})
        DeleteFileIfPresent(TempFolder() + name);
}

} // namespace omvi::quellar
