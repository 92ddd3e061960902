// Part of every library that has the C++ runtime linked in. That runtime expects to live as long as its process, and
// gives nothing back when the library is unloaded. A program that loads a TWAIN source for each take would grow with
// each, and be ended by the runtime once its 1088 thread-local slots are used up.

#include <array>
#include <cstdlib>

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;

namespace __gnu_cxx
{
/// Frees the memory that was set aside for exceptions.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace
{

constexpr DWORD kThreadSlots = 1088;

bool IsProcessEnding()
{
    const auto shutdownInProgress = reinterpret_cast<BOOLEAN(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlDllShutdownInProgress")));
    return !shutdownInProgress || shutdownInProgress();
}

/// Has the runtime clear away what it keeps for this thread, as if the thread were ending.
void DetachThisThread()
{
    for (auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(_tls_used.AddressOfCallBacks); *callback;
         ++callback)
        (*callback)(&__ImageBase, DLL_THREAD_DETACH, nullptr);
}

void ReleaseRuntime()
{
    // The other threads have then been ended wherever they were, perhaps holding the runtime's locks.
    if (IsProcessEnding())
        return;

    std::array<bool, kThreadSlots> wasFilled{};
    for (DWORD slot = 0; slot < kThreadSlots; ++slot)
        wasFilled[slot] = TlsGetValue(slot) != nullptr;
    DetachThisThread();
    // The runtime does not tell which slot is its own, but it has just emptied it.
    for (DWORD slot = 0; slot < kThreadSlots; ++slot)
        if (wasFilled[slot] && !TlsGetValue(slot))
            TlsFree(slot);

    __gnu_cxx::__freeres();
}

/// Before any static object is made, so that the release follows the end of the last.
[[gnu::constructor(101)]] void ScheduleRelease()
{
    std::atexit(ReleaseRuntime);
}

} // namespace
