#include "Tests/Support/Workstation.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"

#include <atomic>

namespace omvi
{
namespace
{

/// A folder of the carrying machine, which Wine shows as drive Z.
std::string FolderFromEnvironment(const char* variable)
{
    const char* folder = std::getenv(variable);
    if (!folder)
        throw std::runtime_error{"this program must run in a test workstation"};
    return AsFolder("Z:" + ReplaceAll(folder, "/", "\\"));
}

} // namespace

std::string ScratchFolder()
{
    static std::atomic<int> count;
    const std::string folder = Format("C:\\Scratch\\%lu-%d\\", GetCurrentProcessId(), ++count);
    if (!CreateFolders(folder))
        ThrowLastError("Cannot create", folder);
    return folder;
}

std::string OutputFolder()
{
    return FolderFromEnvironment("OMVI_OUTPUT");
}

std::string SourceFolder()
{
    return FolderFromEnvironment("OMVI_SOURCES");
}

std::string ReadTextFile(const std::string& path)
{
    return std::string{AsText(ReadWholeFile(path))};
}

void WriteTextFile(const std::string& path, std::string_view text)
{
    WriteWholeFile(path, AsBytes(text));
}

DWORD RunWithOutputFile(std::string commandLine, const std::string& output)
{
    const File file = File::Create(output);
    if (!SetHandleInformation(file.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        ThrowLastError("Cannot hand on", output);
    STARTUPINFOA startup{.cb = sizeof startup,
                         .dwFlags = STARTF_USESTDHANDLES,
                         .hStdInput = nullptr,
                         .hStdOutput = file.Get(),
                         .hStdError = file.Get()};
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        ThrowLastError("Cannot start", commandLine);
    const Handle thread{process.hThread};
    return WaitForExit(Handle{process.hProcess});
}

ShellResult RunShell(const std::string& command, const std::string& folder)
{
    // Wine starts a program of the carrying machine but cannot wait for it, so the outcome comes back in files.
    const std::string job = ScratchFolder();
    const std::string jobFromShell = "$WINEPREFIX/drive_c" + ReplaceAll(job.substr(2), "\\", "/");
    WriteTextFile(job + "command", command);
    WriteTextFile(job + "run",
                  "job=\"" + jobFromShell + "\"\n" +
                      R"(sh "$job/command" >"$job/output" 2>&1; echo $? >"$job/rc"; mv "$job/rc" "$job/exit")");
    StartProcess(R"(Z:\bin\sh -c "sh \")" + jobFromShell + R"(run\"")", folder);
    WaitUntil(command, [&] { return FileExists(job + "exit"); });
    return {LeadingInt(ReadTextFile(job + "exit")), ReadTextFile(job + "output")};
}

} // namespace omvi
