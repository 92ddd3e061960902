#include "Tests/Support/Usage.h"

#include "Platform/Handle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include <malloc.h>
#include <tlhelp32.h>
#include <usp10.h>
#include <winternl.h>

namespace omvi
{
namespace
{

// Wine's own counts of handles are always 0. But handles are small numbers, and free ones are used again.
constexpr uintptr_t kKernelHandleStep = 4;
constexpr uintptr_t kKernelHandleLimit = 0x2000;
constexpr uintptr_t kGdiHandleLimit = 0x10000;

/// What Wine's common controls 6 keep of a static control that was given a font, when it is destroyed. Some hold no
/// font, so a zeroed block of the same size is left out too.
struct StaticControlRecord
{
    HFONT font;
    HANDLE image;
    BOOL imageHasAlpha;
};

/// A handle of the graphics interface tells the kind of its object, even after the object was deleted, as a message
/// box's font is when the box closes.
bool IsFontHandle(HFONT handle)
{
    constexpr uintptr_t kKind = 0x7F0000;
    constexpr uintptr_t kFont = 0x0A0000;
    return (reinterpret_cast<uintptr_t>(handle) & kKind) == kFont;
}

bool IsStaticControlRecord(std::span<const BYTE> block)
{
    StaticControlRecord record;
    if (block.size() != sizeof record)
        return false;
    std::memcpy(&record, block.data(), sizeof record);
    return (!record.font || IsFontHandle(record.font)) && !record.image && !record.imageHasAlpha;
}

/// What Wine's common controls 6 keep of a multiline edit control whose text wrapped: an attribute for each character
/// of its text. Each character of a text is a stop for the caret.
bool IsEditCharacterAttributes(std::span<const BYTE> block)
{
    static_assert(sizeof(SCRIPT_LOGATTR) == 1);
    return !block.empty() && std::ranges::all_of(block, [](BYTE byte) {
        const auto attribute = std::bit_cast<SCRIPT_LOGATTR>(byte);
        return attribute.fCharStop && !attribute.fReserved;
    });
}

bool IsLostByCommonControls(std::span<const BYTE> block)
{
    return IsStaticControlRecord(block) || IsEditCharacterAttributes(block);
}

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

size_t BytesInUse(HANDLE heap, bool (*isLeftOut)(std::span<const BYTE> block) = nullptr)
{
    HeapLock(heap);
    const ScopeExit unlock{[&] { HeapUnlock(heap); }};
    size_t bytes = 0;
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) &&
            !(isLeftOut && isLeftOut({static_cast<const BYTE*>(entry.lpData), entry.cbData})))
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
    return BytesInUse(GetProcessHeap(), IsLostByCommonControls);
}

size_t AllSystemHeapBytes()
{
    return BytesInUse(GetProcessHeap());
}

} // namespace omvi
