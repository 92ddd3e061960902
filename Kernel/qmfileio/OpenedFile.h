#pragma once

#include "Platform/File.h"

namespace omvi
{

/// An existing file with its contents, held with exclusive access. Closing marks it read-only where the settings ask.
class OpenedFile
{
public:
    enum class Purpose
    {
        Read,
        Import,
        Update
    };

    OpenedFile(const char* path, Purpose purpose);
    OpenedFile(const OpenedFile&) = delete;

    HANDLE Get() const { return m_file.Get(); }
    ByteView Contents() const { return m_contents; }

    /// Writes the part of `contents` that is new. They are never shorter than the old ones.
    void Rewrite(ByteView contents);

private:
    /// A member, so that it acts also when the constructor fails, and after the file is closed.
    struct ReadOnlyMark
    {
        const char* path = nullptr;
        ~ReadOnlyMark();
    };

    ReadOnlyMark m_mark;
    File m_file;
    Bytes m_contents;
};

/// Fails with `kCreateFailed`. `creation` is that of CreateFile.
File CreateExclusively(const char* path, DWORD creation);

/// Returns whether the file was read-only before.
bool SetReadOnly(const char* path, bool readOnly);

} // namespace omvi
