#pragma once

#include "Platform/Handle.h"

#include <string>

namespace omvi
{

OMVI_OWNER(ModuleHandle, HMODULE, FreeLibrary);

/// A library that is bound at run time. It is never looked for in the current folder.
class Library : public ModuleHandle
{
public:
    using ModuleHandle::ModuleHandle;

    /// Loads a file by its full path, and what it imports from its own folder. Empty on failure.
    static Library LoadFrom(const std::string& path);

    /// Looks for a file name beside this module, beside the program, then in the system folder. Empty on failure.
    static Library Load(const std::string& fileName);

    /// A library of Windows itself, from the system folder alone. Empty on failure.
    static Library LoadSystem(const std::string& fileName);

    /// Sets `function` to the export of that name; to null, and returns false, without one.
    template <class Function>
    bool Bind(Function*& function, const char* name) const
    {
        function = *this ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(Get(), name))) : nullptr;
        return function != nullptr;
    }
};

} // namespace omvi
