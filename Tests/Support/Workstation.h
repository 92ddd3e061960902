#pragma once

#include <string>

#include <windows.h>

// What a program can use of the test workstation in which it runs. The deliverables are in `ProgramFolder()`.

namespace omvi
{

/// A new, empty folder. It goes with the workstation.
std::string ScratchFolder();

/// Where pictures and other results outlast the workstation: build/win64/output/<program>.
std::string OutputFolder();

/// The root of the checkout.
std::string SourceFolder();

std::string ReadTextFile(const std::string& path);
void WriteTextFile(const std::string& path, std::string_view text);

/// Runs a console program of the workstation with its standard output and error in a new file, as a command prompt's
/// ">" would, and gives its exit code. Wine's command prompt now and then cannot find a program on a busy machine.
DWORD RunWithOutputFile(std::string commandLine, const std::string& output);

struct ShellResult
{
    int exitCode;
    /// Standard output and standard error.
    std::string output;
};

/// Runs a shell command of the machine that carries the workstation, in `folder`: for third-party judges and servers.
/// It shares the workstation's network, and what it leaves running ends with the workstation.
ShellResult RunShell(const std::string& command, const std::string& folder);

} // namespace omvi
