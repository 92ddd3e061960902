#pragma once

#include <windows.h>

namespace omvi
{

/// The exit code for a command line that cannot be used.
inline constexpr DWORD kBadArguments = static_cast<DWORD>(-1);

/// Prints a result code with the system's text and, where there is one, its explanation. Returns the code.
DWORD PrintResult(DWORD code);

/// Success becomes 3010 when it takes a restart.
DWORD WithRestart(DWORD code, BOOL needsRestart);

} // namespace omvi
