#include "FtpTesting.h"
#include "Platform/Dialog.h"
#include "Platform/File.h"
#include "Platform/Handle.h"
#include "Platform/IniFile.h"
#include "Platform/Library.h"
#include "Platform/Module.h"
#include "Tests/Support/DebuggerOutput.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Workstation.h"
#include "WySensorDownload.h"

#include <future>

namespace omvi
{
namespace
{

using namespace update;
using testing::HasSubstr;

constexpr char kSerial[] = "12345678";
constexpr int kQuiet = 1;

const std::string kEarlierFolder = ProgramFolder() + "WySensorDownload-1.0\\";

// A member function that is called through its exported address: in 32 bits it takes its object in a register.
#if defined(__i386__)
#define MEMBER_FUNCTION __attribute__((thiscall))
#else
#define MEMBER_FUNCTION
#endif

class SensorDownload : public testing::Test
{
protected:
    /// Each test has its own copy of the shipped settings.
    SensorDownload()
    {
        WriteWholeFile(settings.Path(), ReadWholeFile(ProgramFolder() + "WyQN3Update.ini"));
        download.SetIniFile(settings.Path());
        download.SetPath(folder);
    }

    int Process(const auto& server, const std::string& serial = kSerial)
    {
        DirectDownloadsTo(server.Port(), folder);
        return download.Process(serial);
    }

    /// The texts of the one box that a failing download shows.
    std::string MessageOf(const FtpScript& script, const std::string& screenshot)
    {
        const ScriptedFtpServer server{script};
        DirectDownloadsTo(server.Port(), folder);
        std::future<int> result = std::async(std::launch::async, [] { return CSensorDownload{}.Process(kSerial); });
        const DialogDriver box = DialogDriver::WaitForMessageBox();
        const std::string text = box.AllText();
        box.Screenshot(screenshot);
        box.Close();
        EXPECT_EQ(result.get(), 0);
        return text;
    }

    /// The caption of the window that owns the box of a failing download while a window "Caller" of the downloading
    /// thread is active; empty when the box has no owner.
    static std::string OwnerOfMessage(const std::string& settingsFolder,
                                      const std::function<int(CSensorDownload&)>& process)
    {
        const ScriptedFtpServer server{{}};
        DirectDownloadsTo(server.Port(), settingsFolder);
        std::future<int> result = std::async(std::launch::async, [&] {
            const WindowHandle caller{CreateWindowExA(0, "STATIC", "Caller", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                                      nullptr, nullptr, nullptr, nullptr)};
            SetActiveWindow(caller.Get());
            CSensorDownload download;
            return process(download);
        });
        const DialogDriver box = DialogDriver::WaitForMessageBox();
        const std::string owner = WindowText(GetWindow(box.Window(), GW_OWNER));
        box.Close();
        EXPECT_EQ(result.get(), 0);
        return owner;
    }

    bool IsDownloaded() const { return ReadWholeFile(download.GetSensorFile()) == content; }

    const Bytes content = SampleFile();
    const Files files{{SensorFilePath(kSerial), content}};
    const std::string folder = ScratchFolder();
    const IniFile settings{folder + "WyQN3Update.ini"};
    CSensorDownload download{kQuiet};
};

TEST_F(SensorDownload, FetchesTheFileWithTheShippedSettings)
{
    const RealFtpServer server{files};
    ASSERT_EQ(Process(server), 1);
    EXPECT_EQ(download.GetSensorFile(), folder + "112345678.kgf");
    EXPECT_TRUE(IsDownloaded());
    const std::string remote = "VTR/Sensor_files/KGF_IO_02/";
    EXPECT_EQ(CommandsOf(server), (Commands{"USER tarnel/qbvfek", "PASS lorpenu58", "CWD /", "PORT", "LIST " + remote,
                                            "SIZE " + remote + "112345678.kgf", "TYPE I", "PORT",
                                            "RETR " + remote + "112345678.kgf", "QUIT"}));
}

TEST_F(SensorDownload, TakesTheServersSpellingAndReplacesAnOldFile)
{
    WriteTextFile(folder + "17.KGF", "old");
    ASSERT_EQ(Process(RealFtpServer{{{"VTR/Sensor_files/KGF_IO_00/17.KGF", content}}}, "7"), 1);
    EXPECT_EQ(download.GetSensorFile(), folder + "17.KGF");
    EXPECT_TRUE(IsDownloaded());
}

TEST_F(SensorDownload, CopesWithOddServers)
{
    const FtpScript scripts[] = {
        {.files = files, .replies = {{"LIST", "550 Not for you"}}},
        {.files = files, .listing = "+r,\t111111111.kgf\n+r,\t112345678.kgf\n"},
        {.files = files, .listFault = DataFault::BreaksOff},
        {.files = files, .splitsReplies = true},
    };
    for (const FtpScript& script : scripts)
    {
        ASSERT_EQ(Process(ScriptedFtpServer{script}), 1);
        EXPECT_TRUE(IsDownloaded());
    }
}

TEST_F(SensorDownload, GivesUpOnAStalledTransferAndLeavesNothing)
{
    EXPECT_EQ(Process(ScriptedFtpServer{{.files = files, .fileFault = DataFault::Stalls}}), 0);
    EXPECT_EQ(download.GetSensorFile(), folder + "112345678.kgf");
    EXPECT_FALSE(FileExists(download.GetSensorFile()));
}

TEST_F(SensorDownload, RefusesASerialThatIsNotLettersAndDigits)
{
    const ScriptedFtpServer server{{}};
    for (const char* serial : {"\\..\\..\\x", "1/../2", "12\r\nDELE x", "12 34", "1\xE4"})
        EXPECT_EQ(Process(server, serial), 0);
    EXPECT_EQ(server.Commands(), Commands{});
}

TEST_F(SensorDownload, SaysWhatWentWrong)
{
    EXPECT_THAT(MessageOf({.replies = {{"PASS", "530 No"}}}, "login"),
                testing::AllOf(HasSubstr("Sensor download"), HasSubstr("FTP login failed.")));
    EXPECT_THAT(MessageOf({}, "missing"), HasSubstr("The sensor file could not be found."));
    EXPECT_THAT(MessageOf({.files = files, .fileFault = DataFault::BreaksOff}, "transmission"),
                HasSubstr("Error during FTP transmission."));

    const std::string language = std::to_string(GetUserDefaultLangID() & 0xFF);
    settings.WriteText(language, "102", "Sensordatei");
    settings.WriteText(language, "2033", "Nicht gefunden.");
    EXPECT_THAT(MessageOf({}, "translated"), testing::AllOf(HasSubstr("Sensordatei"), HasSubstr("Nicht gefunden.")));

    EXPECT_EQ(OwnerOfMessage(folder, [](CSensorDownload& download) { return download.Process(kSerial); }), "");
}

TEST_F(SensorDownload, HasDefaultsForAllButThePassword)
{
    WriteTextFile(settings.Path(), "");
    const ftp::CFtpLogon logon = download.GetFTPLogonInfo();
    EXPECT_EQ(logon.host, "update.omvi.invalid");
    EXPECT_EQ(logon.port, 21);
    EXPECT_EQ(logon.user, "tarnel/qbvfek");
    EXPECT_EQ(logon.password, "");
    EXPECT_EQ(CSensorDownload{}.GetPath(), TempFolder());

    WriteTextFile(settings.Path(), "[FTP]\r\nUser=\r\nPwd=nonsense\r\n");
    EXPECT_EQ(download.GetFTPLogonInfo().user, "anonymous");
    EXPECT_EQ(download.GetFTPLogonInfo().password, "");
}

TEST_F(SensorDownload, NeitherHoldsNorLogsItsSecrets)
{
    const DebuggerOutput output;
    EXPECT_EQ(Process(ScriptedFtpServer{{.replies = {{"PASS", "332"}, {"ACCT", "332"}}}}), 0);
    EXPECT_THAT(output.Text(), HasSubstr("Error in CFtpSession: 'Logon failed.'"));

    for (const std::string& text : {output.Text(), ReadTextFile(ProgramFolder() + "WySensorDownload.dll"),
                                    ReadTextFile(kEarlierFolder + "WySensorDownload.dll")})
        for (const std::string& secret : {std::string{kPassword}, settings.ReadText("FTP", "PassPhrase")})
            EXPECT_EQ(text.find(secret), std::string::npos);
}

TEST_F(SensorDownload, OfVersion10ReadsItsOwnSettingsAndLeavesAPartialFile)
{
    const Library earlier = Library::Load("WySensorDownload-1.0\\WySensorDownload.dll");
    int(MEMBER_FUNCTION * process)(CSensorDownload*, const std::string&) = nullptr;
    ASSERT_TRUE(earlier.Bind(
        process, "_ZN4omvi15CSensorDownload7ProcessERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));

    ftp::CFtpLogon(MEMBER_FUNCTION * getLogonInfo)(const CSensorDownload*) = nullptr;
    ASSERT_TRUE(earlier.Bind(getLogonInfo, "_ZNK4omvi15CSensorDownload15GetFTPLogonInfoEv"));
    EXPECT_EQ(getLogonInfo(&download).host, "192.0.2.1");

    const ScriptedFtpServer breaking{{.files = files, .fileFault = DataFault::BreaksOff}};
    DirectDownloadsTo(breaking.Port(), kEarlierFolder);
    EXPECT_EQ(process(&download, kSerial), 0);
    EXPECT_EQ(ReadWholeFile(download.GetSensorFile()).size(), content.size() / 2);

    const RealFtpServer sound{files};
    DirectDownloadsTo(sound.Port(), kEarlierFolder);
    EXPECT_EQ(process(&download, kSerial), 1);
    EXPECT_TRUE(IsDownloaded());

    EXPECT_EQ(OwnerOfMessage(kEarlierFolder, [&](CSensorDownload& loud) { return process(&loud, kSerial); }), "Caller");
}

} // namespace
} // namespace omvi
