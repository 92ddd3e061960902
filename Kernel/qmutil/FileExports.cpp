#include "QmUtil.h"

#include "CallerText.h"
#include "DiskSpace.h"

#include "Platform/Boundary.h"
#include "Platform/File.h"
#include "Platform/Module.h"

#include <optional>
#include <tuple>

namespace omvi
{
namespace
{

using namespace util;

constexpr size_t kCopyBlockSize = 64 * kKilobyte;

struct Disk
{
    ULARGE_INTEGER available;
    ULARGE_INTEGER total;
};

BOOL StoreKilobytes(const char* path, ULARGE_INTEGER Disk::*figure, DWORD* kilobytes)
{
    return ExportBoundary(false, [&] {
        Disk disk;
        if (!GetDiskFreeSpaceExA(path ? DiskRoot(path).c_str() : nullptr, &disk.available, &disk.total, nullptr))
            return false;
        Store(kilobytes, LimitedKilobytes((disk.*figure).QuadPart));
        return true;
    });
}

std::optional<std::tuple<DWORD, DWORD, DWORD>> IdentityOf(const char* path)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const Handle file{NullIfInvalid(CreateFileA(path, 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr))};
    BY_HANDLE_FILE_INFORMATION facts;
    // Some file servers give every file the index 0.
    if (!file || !GetFileInformationByHandle(file.Get(), &facts) || (facts.nFileIndexHigh | facts.nFileIndexLow) == 0)
        return std::nullopt;
    return std::tuple{facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow};
}

bool IsSameFile(const char* path1, const char* path2)
{
    const auto identity = IdentityOf(path1);
    return lstrcmpiA(path1, path2) == 0 || (identity && identity == IdentityOf(path2));
}

/// The copy is on the disk when this succeeds: the original may be deleted next.
bool FillAndClose(File target, File& source)
{
    return ExportBoundary(false, [&] {
        Bytes block(kCopyBlockSize);
        while (const size_t size = source.Read(block))
            target.Write(ByteView{block}.first(size));
        target.Flush();
        target.Close();
        return true;
    });
}

/// The source is not shared for writing, so it cannot be overwritten even where its identity is unknown.
bool CopyContent(const char* sourcePath, const char* targetPath)
{
    File source{sourcePath, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
    const bool copied = FillAndClose(File::Create(targetPath), source);
    if (!copied)
        DeleteFileA(targetPath);
    return copied;
}

void DropStart(File& file, uint64_t dropped)
{
    Bytes block(kCopyBlockSize);
    uint64_t kept = 0;
    for (size_t size = block.size(); size == block.size(); kept += size)
    {
        file.Seek(dropped + kept);
        size = file.Read(block);
        file.Seek(kept);
        file.Write(ByteView{block}.first(size));
    }
    file.Truncate();
}

} // namespace

BOOL WINAPI getdiskfree(const char* path, DWORD* kilobytes)
{
    return StoreKilobytes(path, &Disk::available, kilobytes);
}

BOOL WINAPI getdisksize(const char* path, DWORD* kilobytes)
{
    return StoreKilobytes(path, &Disk::total, kilobytes);
}

BOOL WINAPI filecopy(const char* source, const char* target)
{
    if (!source || !target)
        return FALSE;
    return ExportBoundary(false, [&] { return IsSameFile(source, target) || CopyContent(source, target); });
}

BOOL WINAPI filemove(const char* source, const char* target)
{
    if (!source || !target)
        return FALSE;
    return ExportBoundary(
        false, [&] { return IsSameFile(source, target) || (CopyContent(source, target) && DeleteFileA(source)); });
}

BOOL WINAPI filecut(const char* path, int kilobytesToKeep)
{
    if (!path)
        return FALSE;
    return ExportBoundary(false, [&] {
        File file{path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING};
        const auto size = static_cast<int64_t>(file.Size());
        const int64_t excess = size - int64_t{kilobytesToKeep} * kKilobyte;
        if (excess >= kKilobyte)
            DropStart(file, static_cast<uint64_t>(std::min(excess, size)));
        return true;
    });
}

BOOL WINAPI lrename(const char* oldName, const char* newName)
{
    return oldName && newName && MoveFileA(oldName, newName);
}

void WINAPI MakePath(const char* folder)
{
    if (!TextOf(folder).empty())
        ExportBoundary([&] { CreateFolders(folder); });
}

BOOL WINAPI WritePrivateProfileInt(const char* section, const char* key, short value, const char* iniFile)
{
    return ExportBoundary(
        FALSE, [&] { return WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), iniFile); });
}

int WINAPI GetAppPath(char* path, HMODULE module, int size)
{
    return ExportBoundary(0, [&] { return lstrlenA(lstrncpy(path, ModuleFolder(module).c_str(), size)); });
}

} // namespace omvi
