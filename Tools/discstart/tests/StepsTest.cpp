#include "Platform/MessageLoop.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Win32Error.h"
#include "Tests/Support/DialogDriver.h"

#include "DiscFixture.h"

namespace omvi::discstart
{
namespace
{

using namespace std::chrono_literals;
using Steps = DiscFixture;

std::string ResumeEntry()
{
    return RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce")
        .ReadText("VANTIRO_Lumado")
        .value_or("");
}

TEST_F(Steps, AClickRunsThePreStepsAndThenTheStep)
{
    const std::string longWord(1500, 'x');
    Configure(R"([Variables]
First=A
Long=)" + longWord +
              R"(
[Passwords]
SAPWD=secret
[A]
@step 0 a "$SetupMedia$x" $SAPWD$ %windir%
[B]
Pre=$First$
@step 5 b $Long$
IgnoreRet=1
Post=error.htm
[C]
Pre=B;A
@step 0 c
FriendlyName=Step $First$
Post=done.htm
AddToFW1=Plug-in
AddToFW2=Nameless
AddToFW9=Plug-in
[Plug-in]
Name=OMVI
Path=$Root$x.exe
[Nameless]
Path=y.exe
)");
    Start();

    Run("C");

    const std::string a = "a|" + root + "Media\\x|secret|C:\\windows";
    EXPECT_THAT(Log(), ElementsAre(a, "b|" + longWord, a, "c"));
    EXPECT_THAT(browser->history, ElementsAre("1033\\index.htm", "1033\\wait.htm", "1033\\wait.htm", "1033\\wait.htm",
                                              "1033\\wait.htm", "1033\\done.htm"));
    const std::string entry = "firewall|OMVI|" + root + "x.exe";
    EXPECT_THAT(machine.requests, ElementsAre(entry, entry));
    EXPECT_TRUE(app->Queue().IsIdle());
}

TEST_F(Steps, TheWaitPageStaysAndClicksQueueNothingUntilTheWorkerEnds)
{
    Configure("[A]\n@step 0 a\n[B]\nPre=A\n@step 0 b\n[C]\n@step 0 c\nFriendlyName=Third");
    timings.idleCheck = 10ms;
    Start();
    Run("A");
    WaitUntil("the start page", [&] { return browser->Page() == "1033\\index.htm"; });
    WriteTextFile(logFile + ".hold", "");

    browser->Navigate(root + "C/");
    WaitUntil("the wait page", [&] { return browser->Page() == "1033\\wait.htm" && Log().size() == 2; });
    browser->Follow("B");
    EXPECT_EQ(Text("CustomText1"), "Third");
    EXPECT_EQ(app->Queue().TargetList(), "c");
    DeleteFileA((logFile + ".hold").c_str());

    WaitUntil("the start page", [&] { return browser->Page() == "1033\\index.htm"; });
    EXPECT_THAT(Log(), ElementsAre("a", "c"));
}

TEST_F(Steps, TheWaitPageGivesWayToNoPageThatTheWorkerHasSent)
{
    constexpr WPARAM kWaitPageTimer = 1;
    Start();
    const HWND view = FindWindowExA(FindWindowA("CMainFrame", nullptr), nullptr, "CLumadoView", nullptr);
    ASSERT_TRUE(view);
    app->Navigate("wait.htm");
    Settle();

    // The worker's last page is on its way when the wait page finds the queue idle, and a tick comes after it.
    app->Navigate("error.htm", "Second", "1603");
    SendMessageA(view, WM_TIMER, kWaitPageTimer, 0);
    Settle();
    SendMessageA(view, WM_TIMER, kWaitPageTimer, 0);
    Settle();
    EXPECT_THAT(browser->history, ElementsAre("1033\\index.htm", "1033\\wait.htm", "1033\\error.htm"));
}

TEST_F(Steps, AFailureLeavesTheErrorPageAndAnEmptyQueue)
{
    const struct
    {
        const char* keys;
        int code;
        DWORD text;
        size_t programsRun;
    } cases[] = {
        {"@step 1603", 1603, ERROR_INSTALL_FAILURE, 2},
        {"@step -1", -1, ERROR_FILE_NOT_FOUND, 2},
        {"@step -2147024891", E_ACCESSDENIED, ERROR_ACCESS_DENIED, 2},
        {"CmdLine=$Root$missing.exe", 2, ERROR_FILE_NOT_FOUND, 1},
        {"CmdLine=open $Root$missing.txt", 110, ERROR_OPEN_FAILED, 1},
        {"@step 0 $VQUPWD$", 1610, ERROR_BAD_CONFIGURATION, 1},
        {"@step 0 $SAPWD$", 1610, ERROR_BAD_CONFIGURATION, 1},
    };
    Start();
    for (const auto& failure : cases)
    {
        SCOPED_TRACE(failure.keys);
        DeleteFileA(logFile.c_str());
        Configure(std::string{"[Passwords]\nSAPWD=\n[A]\n@step 0\nPost=done.htm\n[C]\nPre=A;B\n@step 0\n"
                              "[B]\nFriendlyName=Second\nPost=done.htm\n"} +
                  failure.keys);

        Run("C");

        ASSERT_EQ(browser->Page(), "1033\\error.htm");
        EXPECT_EQ(Text("CustomText1"), "Second");
        EXPECT_EQ(Text("CustomText2"),
                  std::to_string(failure.code) + ": " + SystemErrorText(failure.text, kUserLanguage));
        EXPECT_EQ(Log().size(), failure.programsRun);
        EXPECT_TRUE(app->Queue().IsIdle());
    }
}

TEST_F(Steps, AfterARestartTheRealProgramRunsOnlyWhatWasLeft)
{
    Configure("[A]\n@step 3010 a\nFriendlyName=First\n[Second Step]\nPre=A\n@step 0 b\n"
              "[C]\nPre=Second Step\n@step 0 c\nPost=tgt_quitapp.htm");
    CopyFileA((ProgramFolder() + "discstart.exe").c_str(), (root + "discstart.exe").c_str(), FALSE);
    Start();
    browser->Click("Language");
    Run("C");
    ASSERT_EQ(browser->Page(), "1031\\restart.htm");
    EXPECT_EQ(Text("CustomText1"), "First");

    browser->Click("Restart");

    EXPECT_THAT(machine.requests, ElementsAre("restart"));
    EXPECT_TRUE(WasClosed());
    EXPECT_EQ(ResumeEntry(), Quoted(root + "discstart.exe") + ' ' + Quoted(root + "Media\\1031\\wait.htm") +
                                 " \"targets:Second Step;c\" lcid:1031");
    app.reset();
    // It ends when the real browser control announces the closing page.
    EXPECT_EQ(WaitForExit(StartProcess(ResumeEntry())), 0u);
    EXPECT_THAT(Log(), ElementsAre("a", "b", "c"));
}

TEST_F(Steps, WithoutThePrivilegeOnlyTheResumeEntryIsMade)
{
    machine.mayRestart = false;
    Start();

    browser->Follow("tgt_restartsystem.htm");

    EXPECT_THAT(ResumeEntry(), testing::EndsWith("1033\\index.htm\" targets: lcid:1033"));
    EXPECT_THAT(machine.requests, IsEmpty());
    EXPECT_FALSE(WasClosed());
}

TEST_F(Steps, SkipRulesCompareFileAndRegistryVersions)
{
    CopyFileA(kStepProgram, (root + "VANTIRO.exe").c_str(), FALSE);
    const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Product");
    key.WriteText("Version", "2.10");
    key.WriteNumber("Number", 9);
    const std::string file = std::string{"CheckVerDll="} + kStepProgram + "\nCheckVerReq=";
    const std::string registry = "CheckVerRegKey=HKEY_CURRENT_USER\\Software\\Product\nCheckVerRegValue=";
    const std::pair<std::string, bool> skips[] = {
        {file + "11.2.0.3", true},
        {file + "9.70", true},
        {file + "11.2.0.4", false},
        {file, false},
        {"CheckVerDll=$Root$VANTIRO.exe\nCheckVerReq=6.2", true},
        {"CheckVerDll=$Root$VANTIRO.exe\nCheckVerReq=6.3", false},
        {"CheckVerDll=$Root$missing.dll\nCheckVerReq=1", false},
        {registry + "\nCheckVerReq=99", true},
        {registry + "Version\nCheckVerReq=2.9", true},
        {registry + "Version\nCheckVerReq=2.11", false},
        {registry + "Number", false},
        {registry + "Missing", true},
        {registry + "Missing\nCheckVerReq=0.1", false},
        {"CheckVerRegKey=Software\\Product", false},
        {"CheckVerRegKey=Software\\Microsoft", true},
    };
    Start();
    for (const auto& [keys, skipped] : skips)
    {
        DeleteFileA(logFile.c_str());
        Configure("[A]\n@step 0 a\n" + keys);
        Run("A");
        EXPECT_EQ(Log().empty(), skipped) << keys;
        EXPECT_TRUE(app->Queue().IsIdle());
    }
}

TEST_F(Steps, AStepWithAMissingOrCircularPreStepIsAnOrdinaryLink)
{
    Configure("[Fine]\n@step 0\n[A]\nPre=Fine;B\n@step 0\n[B]\nPre=a\n@step 0\n[C]\nPre=Fine;Missing\n@step 0");
    Start();
    for (const std::string step : {"A", "C"})
    {
        Run(step);
        EXPECT_EQ(browser->Page(), "missing 1033\\" + step);
    }
    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(Steps, ThePrerequisitePageShowsWhichTestFailed)
{
    Configure("[A]\n@step 0\nCheckAdmin=1\nCheckOSSQL=1");
    Start();
    for (const bool isAdmin : {true, false})
    {
        machine.isAdmin = isAdmin;
        machine.version = isAdmin ? std::optional{WindowsVersion{5, 0, "Service Pack 3"}} : std::nullopt;
        Run("A");
        EXPECT_EQ(browser->Element("CustomText1")["src"], isAdmin ? "ok.png" : "notok.png");
        EXPECT_EQ(browser->Element("CustomText2")["src"], isAdmin ? "notok.png" : "ok.png");
    }
    EXPECT_THAT(Log(), IsEmpty());

    browser->Click("Elevate");
    EXPECT_THAT(machine.requests, ElementsAre(testing::MatchesRegex("runas\\|.*the disc\\\\discstart.exe\\|")));
}

TEST_F(Steps, TheImplantMessageEndsTheInstallation)
{
    Configure("[Variables]\nImplantText_1031=Implantat\nImplantText_1033=Implant found\n"
              "[A]\n@step 65536 a\nPost=done.htm\n[B]\nPre=A\n@step 0 b");
    Start();

    browser->Follow("B");
    DialogDriver::WaitFor("Implant found").Answer(IDOK);
    Settle();

    EXPECT_THAT(Log(), ElementsAre("a"));
    EXPECT_EQ(browser->Page(), "1033\\done.htm");
    EXPECT_TRUE(app->Queue().IsIdle());
}

TEST_F(Steps, AnOpenedDocumentIsNotWaitedFor)
{
    Configure(std::string{"[A]\nCmdLine=open "} + kStepProgram + "\nParams=log.txt 7 opened\nPost=done.htm");
    Start();

    Run("A");

    EXPECT_THAT(browser->history, ElementsAre("1033\\index.htm", "1033\\done.htm"));
    WaitUntil("the program in the medium's folder", [&] { return Log() == std::vector<std::string>{"opened"}; });
}

TEST_F(Steps, APathWithBlanksIsNotTakenForAShorterOne)
{
    CopyFileA(kStepProgram, (root + "step one.exe").c_str(), FALSE);
    CopyFileA("C:\\windows\\system32\\hostname.exe", (root + "step.exe").c_str(), FALSE);
    Configure("[A]\nCmdLine=$Root$step one.exe\nParams=\"$Root$log.txt\" 0 a");
    Start();

    Run("A");

    EXPECT_THAT(Log(), ElementsAre("a"));
}

TEST_F(Steps, WaitsForARunningWindowsInstaller)
{
    constexpr char kBusyKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\InProgress";
    Configure("[A]\n@step 0 a");
    RegistryKey::Create(HKEY_LOCAL_MACHINE, kBusyKey);
    timings.workerGrace = 500ms;
    Start();
    browser->Follow("A");
    app.reset();
    EXPECT_THAT(Log(), IsEmpty());

    Start();
    browser->Follow("A");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kBusyKey);
    Settle();
    EXPECT_THAT(Log(), ElementsAre("a"));
}

TEST_F(Steps, TheEndWaitsForTheWorkerButNotForEver)
{
    Configure("[Variables]\nImplantText_1033=Unanswered\n[A]\n@step 0 a\n[B]\nPre=A\n@step 0 b\n[C]\n@step 65536 c");
    Start();
    browser->Follow("B");
    app.reset();
    EXPECT_THAT(Log(), ElementsAre("a", "b"));

    timings.workerGrace = 1ms;
    Start();
    browser->Follow("C");
    DialogDriver::WaitFor("Unanswered");
    app.reset();

    WriteTextFile(logFile + ".hold", "");
    Start();
    browser->Follow("B");
    WaitUntil("the first step", [&] { return Log().size() == 4; });
    app.reset();
    DeleteFileA((logFile + ".hold").c_str());
    EXPECT_THAT(Log(), ElementsAre("a", "b", "c", "a"));
}

} // namespace
} // namespace omvi::discstart
