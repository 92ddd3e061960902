#pragma once

#include <windows.h>

namespace omvi
{

/// For objects that come and go. MinGW never destroys a `std::recursive_mutex`, so each one that two threads have met
/// at leaves an event handle behind.
class RecursiveMutex
{
public:
    RecursiveMutex() { InitializeCriticalSection(&m_section); }
    RecursiveMutex(const RecursiveMutex&) = delete;
    ~RecursiveMutex() { DeleteCriticalSection(&m_section); }

    void lock() { EnterCriticalSection(&m_section); }
    bool try_lock() { return TryEnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

} // namespace omvi
