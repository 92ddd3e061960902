// Part of every module that has the C++ runtime linked in. In 32 bits the runtime unwinds by the tables of the
// module's .eh_frame section, which its start-up code registers with one unwinder only: with that of
// libgcc_s_dw2-1.dll whenever that DLL is already in the process, else with the module's own. But the module throws
// with its own unwinder, which would then find no frame of its code and end the process at its first exception. So
// the tables are registered with the module's own unwinder as well, whenever its start-up code did not.

#include "Platform/Module.h"

#include <cstddef>
#include <cstdlib>

#include <windows.h>

#if defined(__i386__)

namespace
{

/// What the unwinder tells of the code that it found a frame for.
struct UnwindBases
{
    void* text;
    void* data;
    void* function;
};

} // namespace

extern "C"
{
    const void* _Unwind_Find_FDE(void* address, UnwindBases* bases);
    void __register_frame_info(const void* tables, void* registration);
    void* __deregister_frame_info(const void* tables);
}

namespace
{

/// Lies within the module's .eh_frame section, wherever the linker puts this file's share of it.
[[gnu::used, gnu::section(".eh_frame")]] const char kWithinTables[] = {};

/// The unwinder's record of a registration; it needs fewer than ten pointers.
alignas(void*) std::byte registration[16 * sizeof(void*)];
const void* registeredTables = nullptr;

/// The start of the section that holds kWithinTables, which is where the linker put the first of the tables.
const void* UnwindTables()
{
    const auto* image = reinterpret_cast<const std::byte*>(omvi::ThisModule());
    const IMAGE_NT_HEADERS& headers = omvi::ModuleHeaders(omvi::ThisModule());
    const auto* section = IMAGE_FIRST_SECTION(&headers);
    const auto* end = section + headers.FileHeader.NumberOfSections;
    const auto within = static_cast<DWORD>(reinterpret_cast<const std::byte*>(kWithinTables) - image);
    for (; section != end; ++section)
        if (within >= section->VirtualAddress && within < section->VirtualAddress + section->Misc.VirtualSize)
            return image + section->VirtualAddress;
    return nullptr;
}

/// The unwinder sorts the tables into memory of the process's heap, which an unloaded module must give back.
void DeregisterUnwindTables()
{
    __deregister_frame_info(registeredTables);
}

/// Runs after the start-up code's registration and before any other constructor. The deregistration then comes
/// after every destructor of a static object.
[[gnu::constructor(101)]] void RegisterUnwindTables()
{
    UnwindBases bases;
    if (_Unwind_Find_FDE(reinterpret_cast<void*>(&RegisterUnwindTables), &bases))
        return;
    registeredTables = UnwindTables();
    if (!registeredTables)
        return;
    __register_frame_info(registeredTables, registration);
    std::atexit(DeregisterUnwindTables);
}

} // namespace

#endif
