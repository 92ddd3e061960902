#pragma once

#include "Platform/Bytes.h"
#include "Platform/Handle.h"
#include "Platform/Win32Error.h"

#include <cstdint>
#include <string>

namespace omvi
{

/// An open file. Every failure, a short write included, throws `Win32Error`.
class File
{
public:
    /// `access`, `sharing` and `creation` are those of CreateFile.
    File(const std::string& path, DWORD access, DWORD sharing, DWORD creation);

    static File Open(const std::string& path);
    static File Create(const std::string& path);
    /// Opens or creates a file that other processes may append to as well.
    static File Append(const std::string& path);

    HANDLE Get() const { return m_handle.Get(); }
    uint64_t Size() const;
    void Seek(uint64_t position);

    /// Returns how much was read, which is less than the buffer holds only at the end of the file.
    size_t Read(std::span<std::byte> buffer);
    /// The whole file, wherever the position was.
    Bytes ReadAll();
    void Write(ByteView bytes);

    /// Ends the file at the current position.
    void Truncate();

    /// Waits until all that was written is on the disk.
    void Flush();

    /// Closes the file and reports what the destructor cannot: a delayed write that failed.
    void Close();

private:
    std::string m_path;
    Handle m_handle;
};

/// These four throw `Win32Error`.
Bytes ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, ByteView bytes);
/// Writes beside the file and then takes its place, so that a failure leaves the old file as it was.
void ReplaceWholeFile(const std::string& path, ByteView bytes);
/// The same for contents that lie in several places, which spares joining them.
void ReplaceWholeFile(const std::string& path, std::initializer_list<ByteView> pieces);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

/// Creates a folder and those above it. True when it exists afterwards, else the last error says why it is not there.
bool CreateFolders(const std::string& path);

/// Deletes a folder with all that is in it, following no link. True when it is gone.
bool DeleteFolder(const std::string& path);

/// The entries that match a pattern such as "C:\Logs\*.log", without "." and "..".
std::vector<WIN32_FIND_DATAA> FindFiles(const std::string& pattern);

std::string AbsolutePath(const std::string& path);
std::string TempFolder();
std::string WindowsFolder();

} // namespace omvi
