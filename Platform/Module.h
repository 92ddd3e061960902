#pragma once

#include "Platform/Bytes.h"

#include <string>

#include <windows.h>

namespace omvi
{

/// The program or library that this code is compiled into. No DllMain is needed for it.
HMODULE ThisModule();

/// A loaded module's headers, as its image in memory has them.
const IMAGE_NT_HEADERS& ModuleHeaders(HMODULE module);

/// The null module is the program.
std::string ModulePath(HMODULE module);
std::string ModuleFolder(HMODULE module);
std::string ProgramFolder();

/// An entry of a module's string table; empty when there is none.
std::string LoadResourceText(HMODULE module, UINT id);

/// The bytes of a resource, valid while its module is loaded; empty when there is none.
ByteView LoadResourceBytes(HMODULE module, LPCSTR type, LPCSTR name);

} // namespace omvi
