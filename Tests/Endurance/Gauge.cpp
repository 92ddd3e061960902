#include "Footprint.h"

#include "Platform/Handle.h"
#include "Tests/Support/Usage.h"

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

struct Meeting
{
    uintptr_t(__cdecl* pthreadSelf)();
    Handle start{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    Handle allArrived{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    LONG arrived = 0;
    __cxxabiv1::__guard guard = 0;
};

DWORD WINAPI Meet(void* parameter)
{
    auto& meeting = *static_cast<Meeting*>(parameter);
    WaitForSingleObject(meeting.start.Get(), INFINITE);
    // The threads library adds the thread to its table now and takes it out again when the thread ends.
    meeting.pthreadSelf();
    // Each thread's first use of COM asks Wine's COM service for a number, all at once here.
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    {
        CoGetCurrentProcess();
        CoUninitialize();
    }
    if (InterlockedIncrement(&meeting.arrived) == kMeetingThreads)
        SetEvent(meeting.allArrived.Get());
    // As at a function's static that several threads reach first at once: one makes it, the others wait for it.
    if (__cxxabiv1::__cxa_guard_acquire(&meeting.guard))
    {
        WaitForSingleObject(meeting.allArrived.Get(), INFINITE);
        Sleep(kHoldMilliseconds); // for the others to come to the lock and wait there
        __cxxabiv1::__cxa_guard_release(&meeting.guard);
    }
    return 0;
}

void HoldMeeting(uintptr_t(__cdecl* pthreadSelf)())
{
    Meeting meeting{pthreadSelf};
    std::array<Handle, kMeetingThreads> threads;
    std::array<HANDLE, kMeetingThreads> waits{};
    for (size_t t = 0; t < threads.size(); ++t)
        waits[t] = (threads[t] = Handle{CreateThread(nullptr, 0, Meet, &meeting, 0, nullptr)}).Get();
    SetEvent(meeting.start.Get());
    WaitForMultipleObjects(waits.size(), waits.data(), TRUE, INFINITE);
}

/// Some objects of a process are made the first time that threads meet somewhere, and kept for its life: MinGW's
/// threads library makes the event of its own lock when two threads first meet there, the C++ runtime the event and
/// semaphores of its lock over functions' statics when two threads first reach one at once, and Wine one more
/// connection to its COM service, pipe and event, each time more threads than ever before ask it at once. The
/// product's threads, which start and end with each take, may do that at any take; these, all at once, do it now,
/// until several meetings in a row have made nothing more.
void LetThreadsMeetInTheRuntime()
{
    const HMODULE library = GetModuleHandleA("libwinpthread-1.dll");
    if (!library)
        return;
    const auto pthreadSelf = reinterpret_cast<decltype(Meeting::pthreadSelf)>(GetProcAddress(library, "pthread_self"));
    for (int held = 0, idle = 0; held < kMostMeetings && (held < kLeastMeetings || idle < kLeastMeetings); ++held)
    {
        const size_t before = CountKernelHandles();
        HoldMeeting(pthreadSelf);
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
