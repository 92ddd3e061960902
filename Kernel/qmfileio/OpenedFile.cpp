#include "OpenedFile.h"

#include "Format/FileIoFailure.h"
#include "Settings.h"

#include <algorithm>

namespace omvi
{
namespace
{

using Purpose = OpenedFile::Purpose;

File OpenExclusively(const char* path, DWORD access, DWORD creation, uint16_t errorCode)
try
{
    Require(path, errorCode);
    return {path, access, 0, creation};
}
catch (const Win32Error&)
{
    throw FileIoFailure{errorCode};
}

File OpenFor(const char* path, Purpose purpose)
{
    if (purpose != Purpose::Update)
        return OpenExclusively(path, GENERIC_READ, OPEN_EXISTING, FileIoError::kOpenFailed);

    // A file that someone else has open must not lose its protection.
    const bool wasReadOnly = SetReadOnly(path, false);
    try
    {
        return OpenExclusively(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FileIoError::kOpenFailed);
    }
    catch (...)
    {
        SetReadOnly(path, wasReadOnly);
        throw;
    }
}

} // namespace

OpenedFile::OpenedFile(const char* path, Purpose purpose) : m_file{OpenFor(path, purpose)}
{
    const Settings& settings = CurrentSettings();
    if ((purpose == Purpose::Read && settings.readOnlyOnRead) ||
        (purpose == Purpose::Update && settings.readOnlyOnUpdate))
        m_mark.path = path;
    m_contents = m_file.ReadAll();
}

OpenedFile::ReadOnlyMark::~ReadOnlyMark()
{
    if (path)
        SetReadOnly(path, true);
}

void OpenedFile::Rewrite(ByteView contents)
try
{
    // Room is claimed first: a full disk then fails before anything has changed.
    m_file.Seek(contents.size());
    m_file.Truncate();

    const auto unchanged = static_cast<size_t>(std::ranges::mismatch(contents, m_contents).in1 - contents.begin());
    m_file.Seek(unchanged);
    m_file.Write(contents.subspan(unchanged));
    m_file.Close();
}
catch (const Win32Error&)
{
    throw FileIoFailure{FileIoError::kWriteFailed};
}

File CreateExclusively(const char* path, DWORD creation)
{
    return OpenExclusively(path, GENERIC_WRITE, creation, FileIoError::kCreateFailed);
}

bool SetReadOnly(const char* path, bool readOnly)
{
    const DWORD attributes = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const bool wasReadOnly = attributes & FILE_ATTRIBUTE_READONLY;
    if (readOnly != wasReadOnly)
        SetFileAttributesA(path, attributes ^ FILE_ATTRIBUTE_READONLY);
    return wasReadOnly;
}

} // namespace omvi
