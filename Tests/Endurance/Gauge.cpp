#include "Footprint.h"

#include "Platform/Handle.h"
#include "Tests/Support/Usage.h"

#include <array>
#include <cstdint>

using namespace omvi;

namespace
{

constexpr int kMeetings = 8;
constexpr size_t kMeetingThreads = 16;

struct Meeting
{
    uintptr_t(__cdecl* pthreadSelf)();
    Handle start{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

DWORD WINAPI Register(void* parameter)
{
    const auto& meeting = *static_cast<const Meeting*>(parameter);
    WaitForSingleObject(meeting.start.Get(), INFINITE);
    // The library adds the thread to its table now and takes it out again when the thread ends.
    meeting.pthreadSelf();
    return 0;
}

/// MinGW's threads library makes the event of its own lock only when two threads first meet there. The product's
/// threads, which start and end with each take, may do that at any take; these, all at once, do it now.
void LetThreadsMeetInTheThreadsLibrary()
{
    const HMODULE library = GetModuleHandleA("libwinpthread-1.dll");
    if (!library)
        return;
    Meeting meeting{reinterpret_cast<decltype(Meeting::pthreadSelf)>(GetProcAddress(library, "pthread_self"))};
    for (int i = 0; i < kMeetings; ++i)
    {
        std::array<Handle, kMeetingThreads> threads;
        std::array<HANDLE, kMeetingThreads> waits{};
        for (size_t t = 0; t < kMeetingThreads; ++t)
            waits[t] = (threads[t] = Handle{CreateThread(nullptr, 0, Register, &meeting, 0, nullptr)}).Get();
        SetEvent(meeting.start.Get());
        WaitForMultipleObjects(waits.size(), waits.data(), TRUE, INFINITE);
        ResetEvent(meeting.start.Get());
    }
}

} // namespace

/// Runs as a thread of the process that is measured.
extern "C" DWORD WINAPI MeasureFootprint(endurance::Footprint* footprint)
{
    [[maybe_unused]] static const bool met = (LetThreadsMeetInTheThreadsLibrary(), true);
    footprint->threads = CountThreads();
    footprint->kernelHandles = CountKernelHandles();
    footprint->guiHandles = CountGuiHandles();
    footprint->runtimeHeap = RuntimeHeapBytes();
    footprint->systemHeap = SystemHeapBytes();
    return 0;
}
