#pragma once

#include "Platform/Module.h"

#include <cstring>
#include <type_traits>

#include <windows.h>

namespace omvi
{

/// Has a module call `replacement` in place of a function that it imports, until it is unloaded. False when it does not
/// import one of that name. The caller names the function's type, so that a replacement of another calling convention
/// does not compile.
template <class Function>
bool RedirectImport(HMODULE module, const char* name, std::type_identity_t<Function>* replacement)
{
    char* const base = reinterpret_cast<char*>(module);
    const DWORD imports =
        ModuleHeaders(module).OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library)
    {
        const auto* names = reinterpret_cast<ULONG_PTR*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<Function**>(base + library->FirstThunk);
        for (size_t i = 0; names[i]; ++i)
            if (!IMAGE_SNAP_BY_ORDINAL(names[i]) && std::strcmp(base + names[i] + sizeof(WORD), name) == 0)
            {
                DWORD protection = 0;
                if (!VirtualProtect(slots + i, sizeof *slots, PAGE_READWRITE, &protection))
                    return false;
                slots[i] = replacement;
                return VirtualProtect(slots + i, sizeof *slots, protection, &protection);
            }
    }
    return false;
}

/// Refuses a module every global memory block of `kSize` bytes.
template <SIZE_T kSize>
bool RefuseGlobalMemory(HMODULE module)
{
    return RedirectImport<decltype(GlobalAlloc)>(module, "GlobalAlloc", [](UINT flags, SIZE_T size) WINAPI {
        return size == kSize ? nullptr : GlobalAlloc(flags, size);
    });
}

} // namespace omvi
