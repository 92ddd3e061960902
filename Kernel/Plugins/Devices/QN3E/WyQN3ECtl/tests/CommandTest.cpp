#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Owner.h"
#include "Practice.h"

namespace omvi::control
{
namespace
{

using Command = Practice;

/// There is one from the library's first session on.
std::string LogFolder()
{
    return ProgramFolder() + "Logs\\" + FindFiles(ProgramFolder() + "Logs\\2*").at(0).cFileName + "\\";
}

TEST(Exports, TellTheirVersions)
{
    WORD own = 0;
    EXPECT_TRUE(QN3E_CheckVersion(256, &own));
    EXPECT_EQ(own, 256);
    EXPECT_FALSE(QN3E_CheckVersion(255, nullptr));

    char text[32] = "";
    int32_t length = 1;
    EXPECT_EQ(QN3E_GetVersion(text, &length), QN3E_E_STRINGLEN);
    EXPECT_EQ(QN3E_GetVersion(text, &length), QN3E_OK);
    EXPECT_THAT(text, testing::MatchesRegex("\\d+\\.\\d+.*"));
}

TEST(Exports, LeaveTheBufferAloneUnlessTheAnswerFits)
{
    const std::tuple<std::string, int32_t, int32_t> cases[] = {
        {"", 100, QN3E_E_XML},
        {"<COMMAND>", 100, QN3E_E_XML},
        {"<!DOCTYPE COMMAND [<!ENTITY a 'b'>]><COMMAND>&a;</COMMAND>", 1000, QN3E_E_XML},
        {"<OTHER/>", 100, QN3E_E_GENERAL},
        {"<COMMAND/>", 10, QN3E_E_PARAMETER},
        {"<COMMAND/>", 11, QN3E_E_STRINGLEN},
    };
    for (auto [command, length, result] : cases)
    {
        std::string buffer = command + std::string(1000, '\0');
        EXPECT_EQ(QN3E_SendCommand(buffer.data(), &length, nullptr), result) << command;
        EXPECT_EQ(buffer.c_str(), command);
    }

    std::string buffer = "<COMMAND/>" + std::string(1, '\0') + std::string(1000, '#');
    int32_t length = 11;
    QN3E_SendCommand(buffer.data(), &length, nullptr);
    EXPECT_EQ(QN3E_SendCommand(buffer.data(), &length, nullptr), QN3E_OK);
    EXPECT_EQ(buffer.substr(length, 2), std::string("\0#", 2));
    EXPECT_EQ(Document::FromText(buffer.c_str()).Text("/COMMAND/STATUS[@name='WyIOControlState']/@value"), "OK");
}

TEST_F(Command, ThatCannotRunIsRefusedAndNothingIsSent)
{
    const std::string handle = "<SESSIONHANDLE value='1'/>";
    const std::tuple<std::string, int32_t, int32_t> withoutAndWithSession[] = {
        {"<SESSIONHANDLE value='0'/>", QN3E_E_SESSION_HANDLE, QN3E_E_SESSION_HANDLE},
        {"<DISCONNECT/>", QN3E_E_COMMAND, QN3E_E_SESSION_HANDLE},
        {"<RESETTOREADY/>", QN3E_E_COMMAND, QN3E_E_SESSION_HANDLE},
        {"<DATACONTAINER/><SENSORS><SENSOR serialno='1'/></SENSORS><GETSTATUS/>", 0, 0},
        {handle + "<EXAM value='Rescue image'><PATIENT/></EXAM>", QN3E_E_COMMAND, QN3E_E_COMMAND},
        {handle + "<EXAM/>", QN3E_E_COMMAND, QN3E_E_PARAMETER},
        {handle + "<SERVICE><ScanData/></SERVICE>", QN3E_E_COMMAND, QN3E_E_PARAMETER},
        {handle + "<DEVICECMD><Foo/><HostBreak/></DEVICECMD>", QN3E_E_SESSION_HANDLE, QN3E_E_COMMAND},
        {handle + "<SWUPDATE><DeviceData><SWUpdateStart/></DeviceData></SWUPDATE>", QN3E_E_COMMAND, QN3E_E_COMMAND},
        {"<Foo/>", QN3E_E_COMMAND, QN3E_E_COMMAND},
    };
    for (const auto& [command, without, with] : withoutAndWithSession)
        EXPECT_EQ(Send(command).Error(), without) << command;

    EXPECT_EQ(Connect().Param("sessionhandle"), "1");
    for (const auto& [command, without, with] : withoutAndWithSession)
        EXPECT_EQ(Send(command).Error(), with) << command;
    EXPECT_EQ(Connect().Error(), QN3E_E_CONNECT);
    EXPECT_EQ(Status().SessionState(), "Ready");

    Leave();
    EXPECT_THAT(device.journal.Functions(), ElementsAre(kReqApiVersion, kReqSetClock));
    EXPECT_EQ(Connect().Param("sessionhandle"), "1");
}

TEST_F(Command, HasItsTextsTrimmedAndOnlyAMissingOneDefaulted)
{
    Connect();
    SendInSession("<DATACONTAINER fullpath='" + folder +
                  "'/><EXAM><PATIENT lastname=' von Muster &amp; Co ' firstname='' dateofbirth=''/></EXAM>");
    const Packet request = device.journal.WaitFor(kReqImage);
    EXPECT_EQ(request.Text("PatientLastName"), "von Muster & Co");
    EXPECT_EQ(request.Text("PatientFirstName"), "");
    EXPECT_EQ(request.Text("DoctorName"), "Doctor");
}

TEST_F(Command, ToTheDeviceFetchesTheKeptImageAndItsDetails)
{
    const Exposure exposure = device.ExposeFor({.lastName = "Kept"});
    Connect("RESCUE");
    SendInSession("<DEVICECMD><GetLastImageDetails/></DEVICECMD>");
    WaitUntil("the details", [] { return Status().Param("lastname") == "Kept"; });

    const std::string fetch = "<DATACONTAINER fullpath='" + folder + "'/><DEVICECMD><GetRescueImage/></DEVICECMD>";
    EXPECT_EQ(SendInSession(fetch).Error(), QN3E_E_PARAMETER);
    SendInSession(fetch + "<EXAM value='only the patient'><PATIENT/></EXAM>");
    WaitForState("finished");
    ExpectStored(exposure);
}

TEST_F(Command, IsLoggedOnlyWhileTheSettingsSaySo)
{
    const IniFile settings{ProgramFolder() + "WyQN3E.ini"};
    const ScopeExit restore{[&] { DeleteFileA(settings.Path().c_str()); }};
    Connect();
    const std::string logs = LogFolder();
    EXPECT_THAT(FindFiles(logs + "WyQN3ECtl*"), testing::IsEmpty());

    settings.WriteInt("CONFIG", "StandardLogCtl", 1);
    settings.WriteInt("CONFIG", "CommunicationLogCtl", 1);
    device.Send(Packet{0x7777});
    StartExam(folder, {.lastName = "100%s%n"});
    settings.WriteInt("CONFIG", "DetailLogCtl", 1);
    device.Send(Packet{0x7778});
    device.RequestBreak(4, 4);
    device.journal.WaitFor(kDeviceBreak);
    Status();

    const std::string log = ReadTextFile(logs + "WyQN3ECtl.log");
    EXPECT_THAT(log, testing::ContainsRegex(
                         "\\[Detail\\] Log: \\d\\d\\.\\d\\d\\.\\d+ \\d\\d:\\d\\d:\\d\\d - .* no. 30584\r\n"));
    EXPECT_THAT(log, testing::Not(HasSubstr("30583")));
    EXPECT_THAT(log, HasSubstr("LastName: 100%s%n\r\n"));

    const Document entries = Document::FromFile(logs + "WyQN3ECtlComm.xml");
    EXPECT_THAT(entries.Texts("/COMMUNICATIONLOG/LOG[COMMAND]/@addinfo"),
                ElementsAre("Request", "Response", "GetStatus"));
    WriteTextFile(logs + "WyQN3ECtlComm.xml", "<damaged");
    Status();
    EXPECT_EQ(ReadTextFile(logs + "WyQN3ECtlComm.xml"), "<damaged");
}

TEST_F(Command, ForNetworkInformationLogsTheWholeResult)
{
    const IniFile settings{ProgramFolder() + "WyQN3E.ini"};
    Connect("SERVICE");
    const std::string log = LogFolder() + "WyQN3ECtl.log";
    const ScopeExit restore{[&] {
        DeleteFileA(settings.Path().c_str());
        DeleteFileA(log.c_str());
    }};
    settings.WriteInt("CONFIG", "StandardLogCtl", 1);
    SendInSession("<SERVICE><DeviceData><GetNetworkInfo/></DeviceData></SERVICE>");
    EXPECT_THAT(ReadTextFile(log), HasSubstr("<PARAM name=\"networkname\" value=\"Room1\""));
}

TEST_F(Command, SpeaksTheRevisionOfTheDeviceAsFarAsItKnowsIt)
{
    const std::string overrideFile = ProgramFolder() + "NetApi_1_14.xml";
    const ScopeExit restore{[&] { DeleteFileA(overrideFile.c_str()); }};
    const auto clockRequestTo = [&](uint16_t revision) {
        device.Change([&](Settings& settings) { settings.apiRevision = revision; });
        device.journal.Clear();
        Connect();
        const Packet request = device.journal.WaitFor(kReqSetClock);
        Leave();
        return request;
    };
    for (const auto& [revision, described] : {std::pair{15, true}, {14, true}, {16, false}})
    {
        const Packet request = clockRequestTo(static_cast<uint16_t>(revision));
        EXPECT_EQ(request.revision, 15);
        EXPECT_EQ(request.descriptor.has_value(), described) << revision;
    }

    WriteTextFile(overrideFile,
                  "<NETAPI_1_14><FUNCTIONS><FUNCTION_0X2130><LINES><LINE>TIME #Time</LINE><LINE/>"
                  "<LINE>DATE 5.3.2007 #Fixed</LINE></LINES></FUNCTION_0X2130></FUNCTIONS></NETAPI_1_14>");
    const Packet request = clockRequestTo(14);
    EXPECT_EQ(request.revision, 14);
    EXPECT_FALSE(request.descriptor);
    EXPECT_EQ(request.DateOrTime("Date"), (Triple{5, 3, 2007}));
}

} // namespace
} // namespace omvi::control
