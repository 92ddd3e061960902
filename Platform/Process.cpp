#include "Platform/Process.h"

#include "Platform/Win32Error.h"

#include <cstdlib>

namespace omvi
{

Handle StartProcess(std::string commandLine, const std::string& folder, WORD show, bool inheritHandles)
{
    STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = show};
    PROCESS_INFORMATION process;
    // The message names no argument, since one may be a secret.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        ThrowLastError("Cannot start a program");
    const Handle thread{process.hThread};
    return Handle{process.hProcess};
}

DWORD ExitCodeOf(const Handle& process)
{
    DWORD code = 0;
    if (!GetExitCodeProcess(process.Get(), &code))
        ThrowLastError("Cannot get an exit code");
    return code;
}

std::vector<std::string> ProgramArguments()
{
    return {__argv + 1, __argv + __argc};
}

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

} // namespace omvi
