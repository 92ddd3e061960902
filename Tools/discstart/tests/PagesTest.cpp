#include "Platform/Dialog.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/DialogDriver.h"

#include "DiscFixture.h"
#include "InstallFolders.h"

#include <shlobj.h>

namespace omvi::discstart
{
namespace
{

using testing::HasSubstr;
using testing::Not;

class Pages : public DiscFixture
{
protected:
    void AddPage(const std::string& name, const std::string& html) const
    {
        WriteTextFile(root + "Media\\1033\\" + name, html);
    }

    static void MakeClientMedia(const std::string& folder)
    {
        CreateFolders(folder + "vantiro");
        WriteTextFile(folder + "vantiro\\setup.ini", "[CLIENT]\nAufruf=setup.exe");
    }

    /// Follows a link while a user picks these folders in turn. The empty one stands for Cancel.
    void Choose(const std::string& link, const std::vector<std::string>& folders)
    {
        const std::jthread user{[&] {
            for (const std::string& folder : folders)
            {
                const DialogDriver dialog = DialogDriver::WaitForControl(IDCANCEL);
                if (!folder.empty())
                    SendMessageA(dialog.Window(), BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
                dialog.Answer(folder.empty() ? IDCANCEL : IDOK);
            }
        }};
        browser->Follow(link);
    }

    std::string Field(const std::string& id) { return browser->Element(id)["value"]; }
};

TEST_F(Pages, TheLanguageFollowsLinksAndFallsBackToEnglish)
{
    Start();
    EXPECT_EQ(WindowText(FindWindowA("CMainFrame", nullptr)), "OMVI Setup");
    browser->Click("Language");
    EXPECT_EQ(browser->Page(), "1031\\index.htm");
    browser->Follow("index.htm?1024");
    browser->Follow("index.htm?10330");
    DeleteFileA((root + "Media\\1031\\done.htm").c_str());

    app->Navigate("wait.htm");
    app->Navigate("done.htm");
    Settle();

    EXPECT_THAT(std::span{browser->history}.last(2), ElementsAre("1031\\wait.htm", "1033\\done.htm"));
}

TEST_F(Pages, VantirosTextServerGivesGermanPagesAndItsOwnTexts)
{
    host::SimulatedHost host;
    host.With([](host::HostState& state) { state.texts[{"Setup", 7, 1033}] = "From the host"; });
    AddPage("texts.htm", R"(<p id="a" murmel_id="7" murmel_module="Setup">a<p id="b" murmel_id="7">b)"
                         R"(<p id="c" murmel_id="8" murmel_module="Setup">c)");
    Configure("[Config]\nStartUrl=$Page$\n[Variables]\nPage=texts.htm");

    Start();

    EXPECT_EQ(app->GetMedium().Language(), 1031);
    EXPECT_EQ(Text("a") + Text("b") + Text("c"), "From the hostbc");
}

TEST_F(Pages, ChosenFoldersAreStoredAndShown)
{
    const std::string sql = ScratchFolder();
    const std::string central = ScratchFolder();
    MakeClientMedia(central);
    AddPage("dbcfg_sql.htm", R"(<input id="SQLInstallPath"><input id="DBDataPath">)");
    AddPage("vantiro_client.htm", R"(<input id="CentralInstPath">)");
    AddPage("workstation.htm", R"(<input id="MorvandaWSPath">)");
    Start();

    browser->Follow("vantiro_client.htm");
    EXPECT_EQ(Field("CentralInstPath"), "-");
    Choose("tgt_choosecentralinstpath.htm", {sql, central});
    EXPECT_EQ(Field("CentralInstPath"), central);
    Choose("tgt_choosemdwspath.htm", {sql});
    browser->Follow("workstation.htm");
    EXPECT_EQ(Field("MorvandaWSPath"), sql);

    browser->Follow("dbcfg_sql.htm");
    EXPECT_EQ(Field("SQLInstallPath"), "C:\\Program Files\\Microsoft SQL Server\\");
    Choose("tgt_choosesqlinstallpath.htm", {sql});
    Choose("tgt_choosedbdatapath.htm", {""});
    EXPECT_EQ(Field("SQLInstallPath"), sql + "Microsoft SQL Server\\");
    EXPECT_EQ(Field("DBDataPath"), sql + "Microsoft SQL Server\\MSSQL.1\\MSSQL\\Data\\");
    Choose("tgt_choosedbdatapath.htm", {central});
    EXPECT_EQ(Field("DBDataPath"), central);
}

TEST_F(Pages, ClientMediaHaveTheirOwnVantiroPage)
{
    AddPage("vantiro.htm", "");
    AddPage("vantiro_clientd.htm", R"(<input id="CentralInstPath">)");
    SetCentralInstPath("D:\\Elsewhere\\");
    Start();
    Run("vantiro.htm");
    MakeClientMedia(root);

    Run("vantiro.htm");

    EXPECT_THAT(browser->history, ElementsAre("1033\\index.htm", "1033\\vantiro.htm", "1033\\vantiro_clientd.htm"));
    EXPECT_EQ(Field("CentralInstPath"), root);
}

TEST_F(Pages, AProgramLinkIsLaunchedOrElseLeftToTheBrowser)
{
    Start();

    browser->Navigate(std::string{kStepProgram} + " -ADMIN=1 C:\\link.txt 0 Word");
    WaitUntil("the program", [&] { return FileExists("C:\\link.txt"); });
    browser->Follow("missing.exe");

    EXPECT_EQ(machine.requests.at(0), "open|" + ToLower(kStepProgram) + "| c:\\link.txt 0 word");
    EXPECT_THAT(browser->history, ElementsAre("1033\\index.htm", "missing 1033\\missing.exe"));
}

TEST_F(Pages, TheProgramListLosesTheProgramsThatAreGone)
{
    WriteTextFile(root + "tool.exe", "");
    const auto list = [&](std::initializer_list<std::string> commands) {
        std::string xml = "<LIST>\n<ITEMS><ITEM/>";
        for (const std::string& command : commands)
            xml += "<ITEM><CMDLINE>" + command + "</CMDLINE></ITEM>";
        return xml + "</ITEMS></LIST>";
    };
    const std::string path = root + "Media\\1033\\ZeDuz.xml";
    const std::string kept[] = {"..\\..\\tool.exe -q", Quoted(root + "tool.exe") + " x", "notepad.exe C:\\data\\x",
                                "file:///" + ReplaceAll(root, "\\", "/") + "tool.exe"};
    Configure("[Config]\nStartUrl=ZeDuz.xml");

    WriteTextFile(path, list({kept[0], "..\\gone.exe", kept[1], "C:\\gone.exe", "", kept[2], kept[3]}));
    Start();

    const std::string cleaned = ReadTextFile(path);
    EXPECT_THAT(cleaned, Not(HasSubstr("gone")));
    for (const std::string& command : kept)
        EXPECT_THAT(cleaned, HasSubstr(command));

    WriteTextFile(path, list({kept[0]}));
    Start();
    EXPECT_EQ(ReadTextFile(path), list({kept[0]}));
}

TEST_F(Pages, TheRealProgramHasItsConfiguredFrameAndClosesOnEscape)
{
    Configure("[Config]\nWndWidth=501\nWndHeight=300");
    CopyFileA((ProgramFolder() + "discstart.exe").c_str(), (root + "discstart.exe").c_str(), FALSE);
    const Handle program = StartProcess(Quoted(root + "discstart.exe"));
    HWND frame = nullptr;
    WaitUntil("the main window", [&] { return IsWindowVisible(frame = FindWindowA("CMainFrame", nullptr)); });

    RECT place{};
    GetWindowRect(frame, &place);
    EXPECT_THAT((std::array{place.left, place.top, place.right, place.bottom}), ElementsAre(390, 362, 891, 662));
    EXPECT_EQ(GetWindowLongA(frame, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_CAPTION);
    PostMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(WaitForExit(program), 0u);
}

TEST_F(Pages, APageFileThatNeverTurnsUpRunsNoStep)
{
    Configure("[A]\n@step 0 a");
    EXPECT_THROW(Start({root + "missing.htm", "targets:a"}), Win32Error);
    EXPECT_TRUE(app->Queue().IsIdle());
}

} // namespace
} // namespace omvi::discstart
