// Part of every library that has the C++ runtime linked in. That runtime expects to live as long as its process, and
// gives nothing back when the library is unloaded. A program that loads a TWAIN source for each take would grow with
// each, and be ended by the runtime once its 1088 thread-local slots are used up.
//
// Besides thread-local slots and the memory set aside for exceptions, the runtime's threads library leaves records
// behind: one for each lock in static storage that it has taken, since a lock that is set up statically gets its
// record at first use and nothing destroys it (the unwinder's, the thread-local storage's, its own); and one for each
// thread that it has known, which it keeps for later threads. In 32 bits the first use of the unwinder makes both
// kinds, in 64 bits the first exception does. That exception also has it make its lock over thread-local keys, which
// holds two handles.
//
// A thread of the program that ran the library's code and still runs when the library is freed, such as a worker that
// has called it, would keep what the runtime made for it, which is cleared away only when a thread ends: its record,
// with a copy of the thread's handle and an event, the values of its thread-local keys, which hold the runtime's
// thread-local variables (the exception globals among them), and the threads library's table of the threads that it
// knows. None of those threads can be inside the library's code while it is being unloaded, since the code goes with
// it, and only that code uses what was made for them. So the release clears it away as if each of them had ended.
// A thread that the library started has ended before it is freed, since its code goes with the library.
//
// The release comes when the library is freed. Not when the process ends: the other threads have then been ended
// wherever they were, perhaps holding the runtime's locks.

#include "Platform/Module.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <malloc.h>
#include <pthread.h>
#include <windows.h>

extern "C" const IMAGE_TLS_DIRECTORY _tls_used;

namespace __gnu_cxx
{
/// Frees the memory that was set aside for exceptions.
void __freeres() noexcept;
} // namespace __gnu_cxx

/// An entry of the threads library's table of the threads that it knows.
struct KnownThread
{
    void* record;
    uintptr_t id;
};

extern "C"
{
    /// The threads library's list of the records that it keeps for later threads, its table of the threads that it
    /// knows, and the thread-local slot in which each thread has its own record. Private to it: the copy of it that
    /// this library links has the names made public (cmake/Compiler.cmake).
    extern void* pthr_root;
    extern KnownThread* idList;
    extern size_t idListCnt;
    extern DWORD _pthread_tls;

    /// The threads library's handler of a thread's end, which clears away the record in that thread's slot.
    extern const PIMAGE_TLS_CALLBACK __xl_f;

    // The calls with which the runtime takes the locks of its static storage, which this library's link leads through
    // the functions below (cmake/Modules.cmake). The product itself locks with Windows' own locks.
    int __real_pthread_mutex_lock(pthread_mutex_t* mutex);
    int __real_pthread_rwlock_rdlock(pthread_rwlock_t* lock);
    int __real_pthread_rwlock_wrlock(pthread_rwlock_t* lock);
    int __real_pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex);
}

namespace
{

constexpr DWORD kThreadSlots = 1088;

/// A kept thread record is cleared but for its link to the next, which is its last pointer but one.
constexpr size_t kThreadRecordSize = sizeof(void*) == 4 ? 184 : 480;
constexpr size_t kThreadRecordLink = kThreadRecordSize - 2 * sizeof(void*);

bool IsInThisLibrary(const void* address)
{
    const auto image = reinterpret_cast<uintptr_t>(omvi::ThisModule());
    return reinterpret_cast<uintptr_t>(address) - image <
           omvi::ModuleHeaders(omvi::ThisModule()).OptionalHeader.SizeOfImage;
}

/// The locks of this library's static storage that the threads library has been asked to take while they had no
/// record yet. Noted by any thread, from before the first constructor on, so it takes no lock and allocates nothing.
template <class Lock>
class StaticLocks
{
public:
    void NoteFirstUse(Lock* lock) noexcept
    {
        if (!IsInThisLibrary(lock))
            return;
        for (std::atomic<Lock*>& noted : m_locks)
        {
            Lock* free = nullptr;
            if (noted.compare_exchange_strong(free, lock) || free == lock)
                return;
        }
    }

    /// Gives each record back; the lock is set up statically again, as it was.
    void DestroyAll(int (*destroy)(Lock*)) noexcept
    {
        for (std::atomic<Lock*>& noted : m_locks)
            if (Lock* lock = noted.exchange(nullptr))
                destroy(lock);
    }

private:
    std::array<std::atomic<Lock*>, 32> m_locks{};
};

constinit StaticLocks<pthread_mutex_t> mutexes;
constinit StaticLocks<pthread_rwlock_t> readWriteLocks;
constinit StaticLocks<pthread_cond_t> conditions;

/// Whether the lock holds one of the values that it has until its first use gives it a record: those that it may be set
/// up with, and for a mutex the 0 that destroying it leaves.
template <class Lock, class... Values>
bool HasNoRecord(Lock* lock, Values... values)
{
    const Lock held = std::atomic_ref{*lock}.load(std::memory_order_relaxed);
    return ((held == values) || ...);
}

} // namespace

extern "C"
{
    int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        if (HasNoRecord(mutex, pthread_mutex_t{}, PTHREAD_MUTEX_INITIALIZER, PTHREAD_RECURSIVE_MUTEX_INITIALIZER,
                        PTHREAD_ERRORCHECK_MUTEX_INITIALIZER))
            mutexes.NoteFirstUse(mutex);
        return __real_pthread_mutex_lock(mutex);
    }

    int __wrap_pthread_rwlock_rdlock(pthread_rwlock_t* lock)
    {
        if (HasNoRecord(lock, PTHREAD_RWLOCK_INITIALIZER))
            readWriteLocks.NoteFirstUse(lock);
        return __real_pthread_rwlock_rdlock(lock);
    }

    int __wrap_pthread_rwlock_wrlock(pthread_rwlock_t* lock)
    {
        if (HasNoRecord(lock, PTHREAD_RWLOCK_INITIALIZER))
            readWriteLocks.NoteFirstUse(lock);
        return __real_pthread_rwlock_wrlock(lock);
    }

    int __wrap_pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
    {
        if (HasNoRecord(condition, PTHREAD_COND_INITIALIZER))
            conditions.NoteFirstUse(condition);
        return __real_pthread_cond_wait(condition, mutex);
    }
}

namespace
{

bool IsProcessEnding()
{
    const auto shutdownInProgress = reinterpret_cast<BOOLEAN(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlDllShutdownInProgress")));
    return !shutdownInProgress || shutdownInProgress();
}

/// Has the runtime clear away what it keeps for this thread, as if the thread were ending. The threads library then
/// keeps this thread's record with those of the threads that have ended.
void DetachThisThread()
{
    for (auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(_tls_used.AddressOfCallBacks); *callback;
         ++callback)
        (*callback)(omvi::ThisModule(), DLL_THREAD_DETACH, nullptr);
}

bool IsThreadRecord(const void* record)
{
    // Another build of the threads library, whose records had better be kept than cleared by a wrong guess.
    return _msize(const_cast<void*>(record)) == kThreadRecordSize;
}

/// Has the threads library clear away each other thread that it knows as if that thread were ending, by handing the
/// thread's record to its handler in this thread's slot. The handler runs the destructors of the thread's keys, which
/// give back the runtime's thread-local values, closes the record's handles and keeps the record for later threads.
void DetachOtherThreads()
{
    if (_pthread_tls == TLS_OUT_OF_INDEXES)
        return;
    // Each thread that is cleared away leaves the table, and those after it move down by one.
    for (size_t known = idListCnt; known-- > 0;)
    {
        void* const record = idList[known].record;
        if (!IsThreadRecord(record))
            break;
        TlsSetValue(_pthread_tls, record);
        __xl_f(omvi::ThisModule(), DLL_THREAD_DETACH, nullptr);
    }
    TlsSetValue(_pthread_tls, nullptr);
}

void FreeThreadSlots()
{
    std::array<bool, kThreadSlots> wasFilled{};
    for (DWORD slot = 0; slot < kThreadSlots; ++slot)
        wasFilled[slot] = TlsGetValue(slot) != nullptr;
    DetachThisThread();
    DetachOtherThreads();
    // The runtime does not tell which slot is its own, but it has just emptied it. The threads library's own is known
    // by name, and is freed last.
    for (DWORD slot = 0; slot < kThreadSlots; ++slot)
        if (slot != _pthread_tls && wasFilled[slot] && !TlsGetValue(slot))
            TlsFree(slot);
}

/// The threads library takes its slot when any thread first needs a record, which may have been only another thread,
/// so that this one never filled it. After the threads library's last use.
void FreeThreadsLibrarySlot()
{
    if (_pthread_tls != TLS_OUT_OF_INDEXES)
        TlsFree(std::exchange(_pthread_tls, TLS_OUT_OF_INDEXES));
}

void FreeKeptThreadRecords()
{
    while (auto* record = static_cast<std::byte*>(pthr_root))
    {
        if (!IsThreadRecord(record))
            return;
        pthr_root = *reinterpret_cast<void**>(record + kThreadRecordLink);
        std::free(record);
    }
}

/// Gives back the records of the noted locks, those of threads, and the table of the keys' destructors.
void ReleaseThreadsLibrary()
{
    readWriteLocks.DestroyAll(pthread_rwlock_destroy);
    conditions.DestroyAll(pthread_cond_destroy);
    mutexes.DestroyAll(pthread_mutex_destroy);
    FreeKeptThreadRecords();
    std::free(_pthread_key_dest);
    _pthread_key_dest = nullptr;
}

void ReleaseRuntime()
{
    if (IsProcessEnding())
        return;
    FreeThreadSlots();
    __gnu_cxx::__freeres();
    ReleaseThreadsLibrary();
    FreeThreadsLibrarySlot();
}

/// Before the start-up code registers the unwind tables and before any constructor, so that the release follows the
/// last destructor and the last deregistration of the tables, which takes the unwinder's lock.
void ScheduleRelease()
{
    std::atexit(ReleaseRuntime);
}

/// An initialiser of the C runtime, which runs them before those of C++.
[[gnu::used, gnu::section(".CRT$XIU")]] void (*scheduleRelease)() = ScheduleRelease;

} // namespace
