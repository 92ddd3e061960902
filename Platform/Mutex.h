#pragma once

#include <chrono>
#include <mutex>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#else
#include <condition_variable>
#endif

namespace omvi
{

/// The locks of the product. MinGW's standard mutexes make an event when two threads first meet at them and never give
/// it back, since their destructor does nothing: every object that holds one and comes and goes may leave one behind,
/// and one that lasts as long as the process gains it at whichever take first brings two threads together there.
/// Windows' own locks hold no handle.
#ifdef _WIN32
class Mutex
{
public:
    constexpr Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() noexcept { AcquireSRWLockExclusive(&m_lock); }
    bool try_lock() noexcept { return TryAcquireSRWLockExclusive(&m_lock) != 0; }
    void unlock() noexcept { ReleaseSRWLockExclusive(&m_lock); }

private:
    friend class ConditionVariable;
    SRWLOCK m_lock = SRWLOCK_INIT;
};

/// Taken again by the thread that holds it.
class RecursiveMutex
{
public:
    RecursiveMutex() { InitializeCriticalSection(&m_section); }
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;
    ~RecursiveMutex() { DeleteCriticalSection(&m_section); }

    void lock() noexcept { EnterCriticalSection(&m_section); }
    bool try_lock() noexcept { return TryEnterCriticalSection(&m_section) != 0; }
    void unlock() noexcept { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

/// Waits with a `Mutex` as `std::condition_variable` waits with a `std::mutex`.
class ConditionVariable
{
public:
    constexpr ConditionVariable() = default;
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    void notify_one() noexcept { WakeConditionVariable(&m_variable); }
    void notify_all() noexcept { WakeAllConditionVariable(&m_variable); }

    void wait(std::unique_lock<Mutex>& lock) { Block(lock, INFINITE); }

    template <class Predicate>
    void wait(std::unique_lock<Mutex>& lock, Predicate ready)
    {
        while (!ready())
            wait(lock);
    }

    /// Whether `ready` holds, which it may still do at the deadline.
    template <class Clock, class Duration, class Predicate>
    bool wait_until(std::unique_lock<Mutex>& lock, const std::chrono::time_point<Clock, Duration>& deadline,
                    Predicate ready)
    {
        while (!ready())
        {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return ready();
            // A wait that ends early only goes round once more.
            Block(lock, static_cast<DWORD>(std::min<decltype(left)>(left, INFINITE - 1)));
        }
        return true;
    }

    template <class Rep, class Period, class Predicate>
    bool wait_for(std::unique_lock<Mutex>& lock, const std::chrono::duration<Rep, Period>& limit, Predicate ready)
    {
        return wait_until(lock, std::chrono::steady_clock::now() + limit, std::move(ready));
    }

private:
    void Block(std::unique_lock<Mutex>& lock, DWORD milliseconds)
    {
        SleepConditionVariableSRW(&m_variable, &lock.mutex()->m_lock, milliseconds, 0);
    }

    CONDITION_VARIABLE m_variable = CONDITION_VARIABLE_INIT;
};
#else
/// Elsewhere the standard ones hold nothing for longer than they live.
using Mutex = std::mutex;
using RecursiveMutex = std::recursive_mutex;
using ConditionVariable = std::condition_variable;
#endif

} // namespace omvi
