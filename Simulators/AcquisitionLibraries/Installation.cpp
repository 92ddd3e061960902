#include "Installation.h"

#include "Common/Host/HostFolder.h"
#include "Common/Host/HostNames.h"
#include "Platform/Com.h"
#include "Platform/Text.h"
#include "Script.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Tests/Support/Workstation.h"

#include <algorithm>

namespace omvi::acquisition
{
namespace
{

constexpr const char* kModules[] = {"vantiro.exe", "QmFileDB.dll", "QmModCh.dll", "QmGrfMan.dll", "QmUtil.dll"};

} // namespace

Installation::Installation() : m_folder{ScratchFolder()}
{
    for (const char* module : kModules)
        if (!CopyFileA((std::string{kDefaultHostFolder} + module).c_str(), (m_folder + module).c_str(), TRUE))
            ThrowLastError("Cannot copy", module);
}

void Installation::Register(const std::string& bridgeFolder) const
{
    IniFile{bridgeFolder + "hxlink.ini"}.WriteText("VANTIRO", "Path", m_folder);
    RegistryKey::Create(HKEY_LOCAL_MACHINE,
                        "SOFTWARE\\Classes\\CLSID\\" + GuidText(kVantiroClassId) + "\\LocalServer32")
        .WriteText("", '"' + m_folder + "vantiro.exe\" /Automation");
}

void Installation::Tell(const std::string& key, const std::string& value) const
{
    IniFile{m_folder + kScriptFile}.WriteText(kScriptSection, key, '"' + value + '"');
}

void Installation::SetAutoPost(const std::string& lines) const
{
    const std::string entries = ReplaceAll(lines + '\n', "\n", {"\0", 1});
    WritePrivateProfileSectionA("AutoPost", entries.c_str(), (m_folder + "vantiro.ini").c_str());
}

std::vector<std::string> Installation::TakeCalls(const std::string& prefix) const
{
    const std::string journal = m_folder + kJournalFile;
    std::vector<std::string> calls = Split(FileExists(journal) ? ReadTextFile(journal) : "", '\n');
    DeleteFileA(journal.c_str());
    std::erase_if(calls, [&](const std::string& call) { return call.empty() || !call.starts_with(prefix); });
    return calls;
}

bool Installation::IsAnyLibraryLoaded() const
{
    return std::ranges::any_of(kModules,
                               [this](const char* module) { return GetModuleHandleA((m_folder + module).c_str()); });
}

std::string ShownPhantom(int width, int height)
{
    std::string shown;
    for (const uint16_t sample : phantom::Radiograph(width, height).pixels)
        shown += static_cast<char>((UINT16_MAX - 16 * sample) >> 8);
    return shown;
}

WindowHandle MakeParentWindow()
{
    return WindowHandle{CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)};
}

} // namespace omvi::acquisition
