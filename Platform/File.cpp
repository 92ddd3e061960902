#include "Platform/File.h"

#include "Platform/Path.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

OMVI_OWNER(FindHandle, HANDLE, FindClose);

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

File::File(const std::string& path, DWORD access, DWORD sharing, DWORD creation)
    : m_path{path}, m_handle{NullIfInvalid(
                        CreateFileA(path.c_str(), access, sharing, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr))}
{
    if (!m_handle)
        ThrowLastError("Cannot open", path);
}

File File::Open(const std::string& path)
{
    return {path, GENERIC_READ, kShareAll, OPEN_EXISTING};
}

File File::Create(const std::string& path)
{
    return {path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS};
}

File File::Append(const std::string& path)
{
    return {path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll, OPEN_ALWAYS};
}

uint64_t File::Size() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(Get(), &size))
        ThrowLastError("Cannot get the size of", m_path);
    return size.QuadPart;
}

void File::Seek(uint64_t position)
{
    if (!SetFilePointerEx(Get(), {.QuadPart = static_cast<LONGLONG>(position)}, nullptr, FILE_BEGIN))
        ThrowLastError("Cannot seek in", m_path);
}

size_t File::Read(std::span<std::byte> buffer)
{
    DWORD read = 0;
    if (!buffer.empty() && !ReadFile(Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
        ThrowLastError("Cannot read", m_path);
    return read;
}

Bytes File::ReadAll()
{
    const uint64_t size = Size();
    if (size > MAXLONG)
        throw Win32Error{"Cannot read " + m_path, ERROR_FILE_TOO_LARGE};
    Bytes bytes(static_cast<size_t>(size));
    Seek(0);
    bytes.resize(Read(bytes));
    return bytes;
}

void File::Write(ByteView bytes)
{
    DWORD written = 0;
    if (!bytes.empty() && !WriteFile(Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        ThrowLastError("Cannot write", m_path);
    if (written != bytes.size())
        throw Win32Error{"Cannot write " + m_path, ERROR_DISK_FULL};
}

void File::Truncate()
{
    if (!SetEndOfFile(Get()))
        ThrowLastError("Cannot truncate", m_path);
}

void File::Flush()
{
    if (!FlushFileBuffers(Get()))
        ThrowLastError("Cannot write", m_path);
}

void File::Close()
{
    if (m_handle && !CloseHandle(m_handle.Release()))
        ThrowLastError("Cannot close", m_path);
}

Bytes ReadWholeFile(const std::string& path)
{
    return File::Open(path).ReadAll();
}

void WriteWholeFile(const std::string& path, ByteView bytes)
{
    File file = File::Create(path);
    file.Write(bytes);
    file.Close();
}

void ReplaceWholeFile(const std::string& path, ByteView bytes)
{
    ReplaceWholeFile(path, {bytes});
}

void ReplaceWholeFile(const std::string& path, std::initializer_list<ByteView> pieces)
{
    const std::string draft = Format("%s.%lx.tmp", path.c_str(), GetCurrentThreadId());
    const ScopeExit discardDraft{[&] { DeleteFileA(draft.c_str()); }};
    File file = File::Create(draft);
    for (const ByteView piece : pieces)
        file.Write(piece);
    // Without this, a power cut can leave the new name on a file whose data never reached the disk.
    file.Flush();
    file.Close();
    if (!MoveFileExA(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        ThrowLastError("Cannot replace", path);
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolders(const std::string& path)
{
    if (FolderExists(path))
        return true;
    if (const std::string parent = FolderOf(TrimRight(path, "\\/")); !parent.empty())
        CreateFolders(parent);
    if (CreateDirectoryA(path.c_str(), nullptr))
        return true;
    // Another may have made it in between. Otherwise the caller asks why it could not be made, not why it is missing.
    const DWORD error = GetLastError();
    if (FolderExists(path))
        return true;
    SetLastError(error);
    return false;
}

bool DeleteFolder(const std::string& path)
{
    if (!FolderExists(path))
        return true;
    if (!(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT))
    {
        for (const WIN32_FIND_DATAA& entry : FindFiles(AsFolder(path) + "*"))
        {
            const std::string child = AsFolder(path) + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteFolder(child);
            else
                DeleteFileA(child.c_str());
        }
    }
    return RemoveDirectoryA(path.c_str());
}

std::vector<WIN32_FIND_DATAA> FindFiles(const std::string& pattern)
{
    std::vector<WIN32_FIND_DATAA> entries;
    WIN32_FIND_DATAA entry;
    const FindHandle search{NullIfInvalid(FindFirstFileA(pattern.c_str(), &entry))};
    for (bool found = bool{search}; found; found = FindNextFileA(search.Get(), &entry))
        if (const std::string_view name = entry.cFileName; name != "." && name != "..")
            entries.push_back(entry);
    return entries;
}

std::string AbsolutePath(const std::string& path)
{
    std::string absolute(GetFullPathNameA(path.c_str(), 0, nullptr, nullptr), '\0');
    absolute.resize(GetFullPathNameA(path.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr));
    return absolute;
}

std::string WindowsFolder()
{
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, sizeof folder);
    return AsFolder(folder);
}

std::string TempFolder()
{
    char folder[MAX_PATH + 1];
    return {folder, GetTempPathA(sizeof folder, folder)};
}

} // namespace omvi
