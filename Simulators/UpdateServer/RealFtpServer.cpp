#include "Simulators/UpdateServer/RealFtpServer.h"

#include "Platform/Boundary.h"
#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Tests/Support/Workstation.h"

namespace omvi::update
{

RealFtpServer::RealFtpServer(const Files& files) : m_folder{ScratchFolder()}
{
    CreateFolders(Root());
    for (const auto& [path, content] : files)
    {
        CreateFolders(FolderOf(Root() + path));
        WriteWholeFile(Root() + path, content);
    }
    const ShellResult started =
        RunShell(Format(R"(/usr/bin/python3 "$OMVI_SOURCES/Simulators/UpdateServer/serve.py" %s %s %s)", kAddress,
                        kUser, kPassword),
                 m_folder);
    if (started.exitCode != 0)
        throw std::runtime_error{"the FTP server did not start: " + started.output};
    m_port = static_cast<uint16_t>(LeadingInt(ReadTextFile(m_folder + "port")));
}

RealFtpServer::~RealFtpServer()
{
    ExportBoundary([this] { RunShell("kill $(cat pid)", m_folder); });
}

std::vector<std::string> RealFtpServer::Commands() const
{
    std::vector<std::string> commands = Split(ReadTextFile(m_folder + "commands"), '\n');
    commands.pop_back();
    return commands;
}

} // namespace omvi::update
