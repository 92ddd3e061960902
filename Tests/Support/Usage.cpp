#include "Tests/Support/Usage.h"

#include "Platform/Handle.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <malloc.h>
#include <tlhelp32.h>
#include <winternl.h>

namespace omvi
{
namespace
{

// Wine's own counts of handles are always 0. But handles are small numbers, and free ones are used again.
constexpr uintptr_t kKernelHandleStep = 4;
constexpr uintptr_t kKernelHandleLimit = 0x2000;
constexpr uintptr_t kGdiHandleLimit = 0x10000;

constexpr DWORD kPictureControlRecordSize = 24;

bool BelongsToWindows(DWORD threadId)
{
    const Handle thread{OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId)};
    void* start = nullptr;
    NtQueryInformationThread(thread.Get(), ThreadQuerySetWin32StartAddress, &start, sizeof start, nullptr);
    void* module = nullptr;
    RtlPcToFileHeader(start, &module);
    return std::ranges::any_of(std::array{"ntdll", "rpcrt4", "combase"},
                               [&](const char* name) { return module == GetModuleHandleA(name); });
}

size_t CountOwnWindows(HWND parent)
{
    size_t count = 0;
    for (HWND window = nullptr; (window = FindWindowExA(parent, window, nullptr, nullptr));)
    {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == GetCurrentProcessId())
            count += 1 + CountOwnWindows(window);
    }
    return count;
}

size_t BytesInUse(HANDLE heap, DWORD ignoredSize = 0)
{
    HeapLock(heap);
    const ScopeExit unlock{[&] { HeapUnlock(heap); }};
    size_t bytes = 0;
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && entry.cbData != ignoredSize)
            bytes += entry.cbData;
    return bytes;
}

} // namespace

size_t CountThreads()
{
    const Handle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    THREADENTRY32 thread{.dwSize = sizeof thread};
    size_t count = 0;
    for (BOOL found = Thread32First(snapshot.Get(), &thread); found; found = Thread32Next(snapshot.Get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId() && !BelongsToWindows(thread.th32ThreadID);
    return count;
}

size_t CountKernelHandles()
{
    size_t count = 0;
    DWORD flags = 0;
    for (uintptr_t value = kKernelHandleStep; value < kKernelHandleLimit; value += kKernelHandleStep)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    return count;
}

size_t CountGuiHandles()
{
    size_t count = CountOwnWindows(nullptr) + CountOwnWindows(HWND_MESSAGE);
    for (uintptr_t value = 1; value < kGdiHandleLimit; ++value)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0;
    return count;
}

size_t RuntimeHeapBytes()
{
    return BytesInUse(reinterpret_cast<HANDLE>(_get_heap_handle()));
}

size_t SystemHeapBytes()
{
    return BytesInUse(GetProcessHeap(), kPictureControlRecordSize);
}

} // namespace omvi
