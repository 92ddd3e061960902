#include "Common/Config/LockFile.h"

#include "Platform/Handle.h"

#include <thread>

namespace omvi
{
namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPollInterval{20};

/// A lock file that is just being deleted refuses access for a moment, as a read-only folder does for good.
constexpr int kMaxRefusals = 25;

uint64_t Stamp(const FILETIME& time)
{
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

std::optional<uint64_t> StampOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return Stamp(data.ftLastWriteTime);
}

uint64_t StampOf(const Handle& file)
{
    FILETIME written{};
    GetFileTime(file.Get(), nullptr, nullptr, &written);
    return Stamp(written);
}

Handle OpenExclusively(const std::string& path, DWORD access, DWORD creation)
{
    return Handle{
        NullIfInvalid(CreateFileA(path.c_str(), access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr))};
}

/// Looks and deletes through one handle, so that a lock which somebody has taken in between is left alone.
void RemoveIfStillThatOne(const std::string& path, uint64_t stamp)
{
    const Handle file = OpenExclusively(path, DELETE | GENERIC_READ, OPEN_EXISTING);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (file && StampOf(file) == stamp)
        SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

} // namespace

CLockFile::CLockFile(const std::string& guardedFile, std::chrono::milliseconds timeLimit)
    : m_lockPath{guardedFile + ".loc"}, m_timeLimit{timeLimit}
{
}

CLockFile::~CLockFile()
{
    if (m_ownStamp)
        RemoveIfStillThatOne(m_lockPath, *m_ownStamp);
}

bool CLockFile::Lock(bool wait)
{
    if (m_ownStamp && m_ownStamp == StampOf(m_lockPath))
        return true;

    std::optional<uint64_t> blockedBy;
    for (int refusals = 0; refusals < kMaxRefusals;)
    {
        if (const Handle file = OpenExclusively(m_lockPath, GENERIC_READ | GENERIC_WRITE, CREATE_NEW))
        {
            m_ownStamp = StampOf(file);
            return true;
        }
        const DWORD error = GetLastError();
        if (!wait || (error != ERROR_FILE_EXISTS && error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return false;

        // The same owner twice is a stale lock that could not be removed.
        const std::optional<uint64_t> owner = StampOf(m_lockPath);
        if (error != ERROR_FILE_EXISTS || (owner && std::exchange(blockedBy, owner) == owner))
        {
            ++refusals;
            std::this_thread::sleep_for(kPollInterval);
        }
        else
            WaitForRelease();
    }
    return false;
}

bool CLockFile::Unlock(bool force)
{
    if (const std::optional<uint64_t> own = std::exchange(m_ownStamp, std::nullopt))
        RemoveIfStillThatOne(m_lockPath, *own);
    else if (force)
        WaitUntilFree({});
    else
        return !IsLocked();
    return true;
}

bool CLockFile::IsLocked() const
{
    return StampOf(m_lockPath).has_value();
}

void CLockFile::WaitUntilFree(std::chrono::milliseconds timeLimit) const
{
    std::optional<uint64_t> watched;
    Clock::time_point since;
    while (const std::optional<uint64_t> stamp = StampOf(m_lockPath))
    {
        // A lock that changes hands is not stale, however long we wait for it.
        if (std::exchange(watched, stamp) != stamp)
            since = Clock::now();
        if (Clock::now() - since >= timeLimit)
            return RemoveIfStillThatOne(m_lockPath, *stamp);
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace omvi
