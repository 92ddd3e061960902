#pragma once

#include "Platform/Handle.h"

#include <string>

namespace omvi
{

/// Starts a command line, in `folder` when one is given, and returns the process. Throws `Win32Error`.
Handle StartProcess(std::string commandLine, const std::string& folder = {}, WORD show = SW_SHOWNORMAL);

/// The exit code of a process that has ended.
DWORD ExitCodeOf(const Handle& process);

/// The text in double quotes, as a path needs them in a command line.
std::string Quoted(const std::string& text);

} // namespace omvi
