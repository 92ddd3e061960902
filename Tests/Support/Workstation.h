#pragma once

#include <string>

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
