#include "Footprint.h"

#include "Platform/Handle.h"
#include "Platform/Library.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Waiting.h"

#include <cxxabi.h>
#include <objbase.h>

#include <array>
#include <cstdint>

using namespace omvi;

namespace
{

constexpr int kLeastMeetings = 8;
constexpr int kMostMeetings = 64;
constexpr LONG kMeetingThreads = 16;
constexpr DWORD kHoldMilliseconds = 20;

/// The threads library and the C++ runtime that the product's modules share, not those built into this one.
struct SharedRuntime
{
    using Start = void*(__cdecl*)(void*);
    int(__cdecl* create)(uintptr_t* thread, const void* attributes, Start start, void* argument);
    int(__cdecl* join)(uintptr_t thread, void** result);
    uintptr_t(__cdecl* self)();
    int(__cdecl* guardAcquire)(__cxxabiv1::__guard* guard);
    void(__cdecl* guardRelease)(__cxxabiv1::__guard* guard);
};

struct Meeting
{
    const SharedRuntime& runtime;
    Handle start{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    Handle allArrived{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    LONG absent = 2 * kMeetingThreads;
    __cxxabiv1::__guard guard = 0;
};

void* __cdecl Meet(void* parameter)
{
    auto& meeting = *static_cast<Meeting*>(parameter);
    // Bounded, so that a gauge that went wrong never holds the process that it measures; its caller then gives up.
    WaitForSingleObject(meeting.start.Get(), kPatienceMilliseconds);
    // Each thread's first use of COM asks Wine's COM service for a number, all at once here.
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    {
        CoGetCurrentProcess();
        CoUninitialize();
    }
    if (InterlockedDecrement(&meeting.absent) == 0)
        SetEvent(meeting.allArrived.Get());
    // As at a function's static that several threads reach first at once: one makes it, the others wait for it.
    if (meeting.runtime.guardAcquire(&meeting.guard))
    {
        WaitForSingleObject(meeting.allArrived.Get(), kPatienceMilliseconds);
        Sleep(kHoldMilliseconds); // for the others to come to the lock and wait there
        meeting.runtime.guardRelease(&meeting.guard);
    }
    return nullptr;
}

/// A thread that Windows started, which the threads library takes into its table when it first asks for itself.
DWORD WINAPI MeetAsForeigner(void* parameter)
{
    static_cast<Meeting*>(parameter)->runtime.self();
    Meet(parameter);
    return 0;
}

void HoldMeeting(const SharedRuntime& runtime)
{
    Meeting meeting{runtime};
    std::array<uintptr_t, kMeetingThreads> own{};
    std::array<Handle, kMeetingThreads> foreign;
    std::array<HANDLE, kMeetingThreads> foreignWaits{};
    size_t started = 0;
    while (started < own.size() && runtime.create(&own[started], nullptr, Meet, &meeting) == 0)
        ++started;
    size_t foreigners = 0;
    while (foreigners < foreign.size() &&
           (foreign[foreigners] = Handle{CreateThread(nullptr, 0, MeetAsForeigner, &meeting, 0, nullptr)}))
    {
        foreignWaits[foreigners] = foreign[foreigners].Get();
        ++foreigners;
    }
    meeting.absent -= 2 * kMeetingThreads - static_cast<LONG>(started + foreigners);
    SetEvent(meeting.start.Get());
    for (size_t t = 0; t < started; ++t)
        runtime.join(own[t], nullptr);
    WaitForMultipleObjects(static_cast<DWORD>(foreigners), foreignWaits.data(), TRUE, kPatienceMilliseconds);
}

/// A library that the process has already loaded, or none.
Library Loaded(const char* name)
{
    HMODULE module = nullptr;
    GetModuleHandleExA(0, name, &module);
    return Library{module};
}

/// Some objects of a process are made the first time that threads meet somewhere, and kept for its life: the shared
/// threads library keeps an event with each thread's record, and makes another record only when more threads are in
/// its table at once than ever before, and the event of its own lock when two threads first meet there; the C++
/// runtime makes the event and semaphores of its lock over functions' statics when two threads first reach one at
/// once, and Wine one more connection to its COM service, pipe and event, each time more threads than ever before ask
/// it at once. The product's threads, which start and end with each take, may do that at any take; these, all at
/// once, do it now, until several meetings in a row have made nothing more.
void LetThreadsMeetInTheRuntime()
{
    const Library threads = Loaded("libwinpthread-1.dll");
    const Library cxx = Loaded("libstdc++-6.dll");
    SharedRuntime runtime{};
    if (!threads.Bind(runtime.create, "pthread_create") || !threads.Bind(runtime.join, "pthread_join") ||
        !threads.Bind(runtime.self, "pthread_self") || !cxx.Bind(runtime.guardAcquire, "__cxa_guard_acquire") ||
        !cxx.Bind(runtime.guardRelease, "__cxa_guard_release"))
        return;
    for (int held = 0, idle = 0; held < kMostMeetings && (held < kLeastMeetings || idle < kLeastMeetings); ++held)
    {
        const size_t before = CountKernelHandles();
        HoldMeeting(runtime);
        idle = CountKernelHandles() == before ? idle + 1 : 0;
    }
}

} // namespace

/// Runs as a thread of the process that is measured.
extern "C" DWORD WINAPI MeasureFootprint(endurance::Footprint* footprint)
{
    [[maybe_unused]] static const bool met = (LetThreadsMeetInTheRuntime(), true);
    footprint->threads = CountThreads();
    footprint->kernelHandles = CountKernelHandles();
    footprint->guiHandles = CountGuiHandles();
    footprint->runtimeHeap = RuntimeHeapBytes();
    footprint->systemHeap = SystemHeapBytes();
    return 0;
}
