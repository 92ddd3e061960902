#pragma once

#include "Platform/Handle.h"

#include <string>
#include <vector>

namespace omvi
{

/// Starts a command line, in `folder` when one is given, and returns the process. Throws `Win32Error`.
Handle StartProcess(std::string commandLine, const std::string& folder = {}, WORD show = SW_SHOWNORMAL,
                    bool inheritHandles = false);

/// The exit code of a process that has ended.
DWORD ExitCodeOf(const Handle& process);

/// The arguments of this program, without its own name.
std::vector<std::string> ProgramArguments();

/// The text in double quotes, as a path needs them in a command line.
std::string Quoted(const std::string& text);

} // namespace omvi
