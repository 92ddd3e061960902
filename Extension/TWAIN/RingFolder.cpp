#include "RingFolder.h"

#include "Common/Host/HostFolder.h"
#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/Text.h"

#include <algorithm>
#include <utility>

namespace omvi
{
namespace
{

constexpr int kDefaultBufferSize = 5;
constexpr WORD kUncompressed = 0;
constexpr int kBestQuality = 100;

bool HasPlainText(const RegistryKey& key)
{
    return RegGetValueA(key.Get(), nullptr, nullptr, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

uint64_t Ticks(const FILETIME& time)
{
    return std::bit_cast<uint64_t>(time);
}

/// Spares the image that was just written, and files that are dated ahead of the clock.
void DeleteOldest(const std::string& folder, std::vector<WIN32_FIND_DATAA> files, const std::string& newest)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto created = [](const WIN32_FIND_DATAA& file) { return Ticks(file.ftCreationTime); };
    std::erase_if(files, [&](const WIN32_FIND_DATAA& file) {
        return created(file) >= Ticks(now) || EqualsIgnoreCase(file.cFileName, newest);
    });
    if (!files.empty())
        DeleteFileA((folder + std::ranges::min(files, {}, created).cFileName).c_str());
}

} // namespace

std::optional<std::string> FindRingFolder()
{
    const RegistryKey key = OpenHostServerKey(HKEY_LOCAL_MACHINE);
    const std::string hostFolder = !key ? kDefaultHostFolder : HasPlainText(key) ? HostFolderOf(key) : "";
    if (hostFolder.empty())
        return std::nullopt;
    return hostFolder + "QmTwain\\";
}

int ReadBufferSize()
{
    char windows[MAX_PATH] = "";
    GetEnvironmentVariableA("windir", windows, sizeof windows);
    const IniFile settings{std::string{FieldText(windows)} + "\\twain_32\\Korvel\\QmTwain.ini"};
    return settings.ReadInt("CIRCULARBUFFER", "BufferSize", kDefaultBufferSize);
}

bool SaveImage(const SourceLibraries& libraries, FIO_ImageRecord record, const std::string& folder, int bufferSize)
{
    if (folder.empty() || (!FolderExists(folder) && !CreateDirectoryA(folder.c_str(), nullptr)))
        return false;

    const std::string name = Format("%d%02d%02d_%02d%02d%02d.tif", record.Year, record.Month, record.Day, record.Hour,
                                    record.Minute, record.Second);
    if (libraries.FIO_CreateImageFile((folder + name).c_str(), &record, ImagePart::kAll, TRUE, kUncompressed,
                                      kBestQuality) != FileIoError::kNone)
        return false;

    if (const std::vector files = FindFiles(folder + "*.tif"); std::cmp_greater(files.size(), bufferSize))
        DeleteOldest(folder, files, name);
    return true;
}

} // namespace omvi
