#include "DiscFixture.h"

#include "Platform/MessageLoop.h"
#include "Platform/Text.h"

#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

void CopyFolder(const std::string& from, const std::string& to)
{
    CreateFolders(to);
    for (const WIN32_FIND_DATAA& entry : FindFiles(from + '*'))
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolder(from + entry.cFileName + '\\', to + entry.cFileName + '\\');
        else
            WriteWholeFile(to + entry.cFileName, ReadWholeFile(from + entry.cFileName));
}

} // namespace

bool NotingMachine::Launch(HWND owner, const std::string& verb, const std::string& program,
                           const std::string& parameters)
{
    requests.push_back(verb + '|' + program + '|' + parameters);
    return verb == "runas" || Machine::Launch(owner, verb, program, parameters);
}

bool NotingMachine::AddApp2Firewall(const std::string& path, const std::string& name)
{
    const bool added = Machine::AddApp2Firewall(path, name);
    requests.push_back((added ? "firewall|" : "refused|") + name + '|' + path);
    return added;
}

bool NotingMachine::RequestRestart()
{
    requests.push_back("restart");
    return true;
}

DiscFixture::DiscFixture()
{
    CopyFolder(SourceFolder() + "Tools\\discstart\\medium\\Media\\", root + "Media\\");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Korvel Varovi Systems");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Microsoft SQL Server");
}

void DiscFixture::Configure(const std::string& settings) const
{
    const std::string step = Format("CmdLine=%s\nParams=\"%s\"", kStepProgram, logFile.c_str());
    WriteTextFile(root + "discstart.ini", ReplaceAll(settings, "@step", step));
}

void DiscFixture::Start(const std::vector<std::string>& arguments)
{
    const auto createBrowser = [this](HWND, BrowserEvents& events) {
        auto standIn = std::make_unique<StandInBrowser>(events);
        browser = standIn.get();
        return standIn;
    };
    app.emplace(root + "discstart.exe", machine, createBrowser, timings);
    app->InitInstance(CLumadoCommandLineInfo{arguments});
}

void DiscFixture::Settle()
{
    WaitUntil("the worker's end", [&] { return !app->Queue().IsRunning(); });
    PumpMessages();
}

void DiscFixture::Run(const std::string& link)
{
    browser->Follow(link);
    Settle();
}

std::vector<std::string> DiscFixture::Log() const
{
    if (!FileExists(logFile))
        return {};
    std::vector<std::string> lines =
        Split(AsText(File{logFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING}.ReadAll()), '\n');
    lines.pop_back();
    return lines;
}

bool DiscFixture::WasClosed()
{
    MSG quit;
    return !PumpMessages() && PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace omvi::discstart
