#include "Practice.h"

#include "Platform/Process.h"

namespace omvi
{
namespace
{

using Program = Practice;

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAA& entry : FindFiles(folder + '*'))
        names.emplace_back(entry.cFileName);
    return names;
}

TEST_F(Program, DescribesItselfToTheHost)
{
    host->With([](host::HostState& state) { state.texts[{"WyQN3E", 2007, 1033}] = "Intraoral X-ray"; });
    const std::pair<const char*, const char*> properties[] = {
        {"Vendor", "Korvel"},
        {"Version", "1.0"},
        {"Category", "ImageCreation/Program/X-ray"},
        {"MenuEntry", "Intraoral X-ray"},
        {"FriendlyName", "OMVI Rozo Ethernet"},
        {"BitmapResourceSmall", "idb_small.bmp"},
        {"Key", ""},
    };
    for (const auto& [name, value] : properties)
        EXPECT_EQ(Plugin().Get(name), value);
    EXPECT_TRUE(FileExists(ProgramFolder() + Plugin().Get("BitmapResourceLarge")));
    host->With([](host::HostState& state) { state.version = "1.2"; });
    EXPECT_EQ(Plugin().Get("BitmapResourceLarge"), "IDB_LARGE");
    EXPECT_THROW(Plugin().Put("Vendor", "Other"), ComError);

    Start({.verb = "config"});
    EXPECT_EQ(Plugin().WaitForRun(), E_NOTIMPL);
    EXPECT_EQ(Result().Text("fullpath"), TempFolder() + "result.tif");
    EndPlugin();
    EXPECT_THAT(Log(), HasSubstr("QN3E PlugIn exited normally"));
}

TEST_F(Program, RegistersAndUnregistersItsClassAndTypeLibrary)
{
    constexpr GUID kLibrary{0x940AE671, 0x217E, 0x4EFC, {0x84, 0x1B, 0xC0, 0x87, 0xAF, 0xDA, 0xB1, 0xDE}};
    const auto run = [](const char* arguments) {
        return WaitForExit(StartProcess(ProgramFolder() + "WyQN3E.exe " + arguments));
    };

    EXPECT_EQ(run("-unregserver"), 0u);
    EXPECT_THROW(ClassIdOf(kProgId), ComError);
    EXPECT_NE(run(""), 0u);
    EXPECT_THAT(Log(), HasSubstr("PlugIn is not registered!"));

    EXPECT_EQ(run("/RegServer"), 0u);
    EXPECT_EQ(GuidText(ClassIdOf(kProgId)) + '_', kIdPrefix);
    ComPtr<ITypeLib> library;
    ComPtr<ITypeInfo> dispinterface;
    ASSERT_EQ(LoadRegTypeLib(kLibrary, 1, 0, 1033, library.GetAddressOf()), S_OK);
    ASSERT_EQ(library->GetTypeInfo(0, dispinterface.GetAddressOf()), S_OK);
    for (auto [name, id] : {std::pair{std::wstring{L"LastParameters"}, 1}, {L"Reserved", 13}, {L"Run", 14}})
    {
        LPOLESTR text = name.data();
        MEMBERID found = 0;
        dispinterface->GetIDsOfNames(&text, 1, &found);
        EXPECT_EQ(found, id);
    }
}

TEST_F(Program, DeletesOnlyOldDataContainers)
{
    for (const char* name : {"20240102030405\\deep\\", "20240102030406\\", "20250102030405\\", "20230102030405\\",
                             "1 Backup\\", "2022010203040\\"})
        CreateFolders(containers + name);
    WriteTextFile(containers + "20240102030405\\deep\\image_001.img", "x");
    WriteTextFile(containers + "20200102030405", "a file");
    settings.WriteInt("CONFIG", "CleanUpToDCs", 2);
    EndPlugin();
    EXPECT_THAT(NamesIn(containers), testing::UnorderedElementsAre("20240102030406", "20250102030405", "1 Backup",
                                                                   "2022010203040", "20200102030405"));

    // An empty setting is not the drive's root.
    CreateFolders("C:\\20200102030405\\");
    CreateFolders("C:\\20200102030406\\");
    settings.WriteText("CONFIG", "DCPath", "");
    settings.WriteInt("CONFIG", "CleanUpToDCs", 0);
    EndPlugin();
    EXPECT_TRUE(FolderExists("C:\\20200102030405\\"));
    EXPECT_TRUE(FolderExists(TempFolder() + "WyQN3E\\"));
}

TEST_F(Program, KeepsACommunicationLogWhenAskedTo)
{
    settings.WriteInt("CONFIG", "CommunicationLog", 1);
    Plugin().Get("Reserved");
    Start({.verb = "configure_network"});
    DialogDriver::WaitForControl(IDC_DHCP).Answer(IDCANCEL);
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);

    const std::string logs = ProgramFolder() + "Logs\\";
    std::vector<std::string> entries;
    for (const XmlView& entry : XmlView::Load(logs + NamesIn(logs).at(0) + "\\WyQN3EComm.xml").Children("LOG"))
        entries.push_back(entry.Text("addinfo") + ' ' + entry.Child("*").Name());
    EXPECT_THAT(entries, ElementsAre("Reserved query PLUGIN_INFO", "Request COMMAND", "Response COMMAND"));
}

} // namespace
} // namespace omvi
