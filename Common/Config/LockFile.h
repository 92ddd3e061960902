#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace omvi
{

/// An advisory lock between processes: whoever created the empty file "<guarded file>.loc" owns it. A lock that one
/// owner keeps for longer than the time limit counts as left behind by a dead program, and is removed.
class CLockFile
{
public:
    CLockFile(const std::string& guardedFile, std::chrono::milliseconds timeLimit);
    ~CLockFile();
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    /// False when the lock file cannot be created or, without `wait`, when somebody else owns it.
    bool Lock(bool wait);

    /// Removes the lock file; somebody else's only with `force`.
    bool Unlock(bool force);

    bool IsLocked() const;

    /// These return once the lock is free, if need be by removing it.
    void WaitForRelease() const { WaitUntilFree(m_timeLimit); }
    void WaitUntilFree(std::chrono::milliseconds timeLimit) const;

private:
    std::string m_lockPath;
    std::chrono::milliseconds m_timeLimit;
    std::optional<uint64_t> m_ownStamp; ///< Tells our lock file from a successor's.
};

} // namespace omvi
