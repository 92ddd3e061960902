#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <mutex>
#endif

namespace omvi
{

/// MinGW's recursive mutex makes an event handle when two threads first meet at it, and never gives it back: one in an
/// object that comes and goes leaves it behind, and one that lasts as long as the process gains it at whichever take
/// first brings two threads together there. A critical section does neither.
#ifdef _WIN32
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
#else
/// Elsewhere the standard one holds no handle.
using RecursiveMutex = std::recursive_mutex;
#endif

} // namespace omvi
