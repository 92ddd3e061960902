#include "Practice.h"

namespace omvi::control
{
namespace
{

const std::string kNewNetwork = R"(<SetNetworkConfig ethernetaddress="020A1B2C3D4E" ipaddress="192.168.0.5"
    subnetmask="255.255.255.0" gateway="" networkname="Room2" date="2010-09-27" time="13:02:28"/>)";

struct Configuration : Practice
{
    Document Ask(const std::string& requests) const
    {
        return SendInSession("<DATACONTAINER fullpath='" + folder + "'/><SERVICE><DeviceData>" + requests +
                             "</DeviceData></SERVICE>");
    }

    void ExpectNewNetwork() const
    {
        const Settings settings = device.GetSettings();
        EXPECT_EQ(settings.network, (Network{"Room2", "192.168.0.5", "255.255.255.0", "0.0.0.0"}));
        EXPECT_EQ(settings.clock.date, (Triple{27, 9, 2010}));
        EXPECT_EQ(settings.clock.time, (Triple{13, 2, 28}));
    }
};

TEST_F(Configuration, TheNetworkIsSetReadAndSavedOverTcp)
{
    Connect("SERVICE");
    const Document set = Ask(kNewNetwork);
    EXPECT_THAT(set.Texts("//RESULT[@name='SetNetworkConfig']/PARAMS/PARAM/@value"), ElementsAre("1", "1"));
    ExpectNewNetwork();

    EXPECT_THAT(Ask("<GetNetworkInfo/>").Texts("//RESULT[@name='GetNetworkInfo']//PARAM[@name='192.168.0.5']//@value"),
                ElementsAre("Room2", "192.168.0.5", "8", "020a1b2c3d4e", "0.0.0.0", "255.255.255.0"));
    EXPECT_THAT(Ask("<SetNetworkName networkname='Room3'/><SaveNetworkConfig/>").Texts("//RESULT/NetworkConfig/@state"),
                ElementsAre("1", "1"));
    EXPECT_EQ(device.SavedNetwork(), (Network{"Room3", "192.168.0.5", "255.255.255.0", "0.0.0.0"}));
}

TEST_F(Configuration, AnInvalidAddressOrNameIsNeverSentAndTheSessionGoesOn)
{
    Connect("SERVICE");
    for (const char* address : {"192.168.0", "192.168.0.256", "1.2.3.4x", "1..3.4"})
        EXPECT_EQ(Ask(ReplaceAll(kNewNetwork, "192.168.0.5", address)).Error(), QN3E_E_PARAMETER) << address;
    EXPECT_EQ(Ask("<SetNetworkName networkname='" + std::string(33, 'x') + "'/>").Error(), QN3E_E_GENERAL);
    EXPECT_THAT(device.journal.Functions(), ElementsAre(kReqApiVersion, kReqServiceStart));

    EXPECT_EQ(Ask(ReplaceAll(kNewNetwork, "Room2", " Room2 ")).Param("state"), "1");
    ExpectNewNetwork();
}

TEST_F(Configuration, ADeviceThatAsksByBroadcastIsAcknowledgedAndConfigured)
{
    ASSERT_EQ(Connect("UDP").Error(), 0);
    Socket stranger = Socket::Udp();
    const Bytes undecodable = Encode(Packet{kUdpNetworkInfo}.AddWord("DeviceType", 8).AddWord("Cut", 0));
    for (const size_t size : {undecodable.size(), size_t{3}, undecodable.size() - 1})
        stranger.SendTo(ByteView{undecodable}.first(size), {"127.0.0.1", 12839});
    device.AskForConfiguration();
    device.journal.WaitFor(kUdpNetworkConfigAck);
    EXPECT_THAT(Status().Texts("//RESULT[@name='ReqNetWorkConfig']//@value"),
                ElementsAre("Room1", "127.0.0.1", "8", "020a1b2c3d4e", "127.0.0.254", "255.0.0.0", "1"));

    EXPECT_EQ(Send("<SESSIONHANDLE value='2'/><UDP>" + kNewNetwork + "</UDP>").Error(), QN3E_E_SESSION_HANDLE);
    EXPECT_EQ(SendInSession("<UDP>" + kNewNetwork + "<Foo/></UDP>").Text("//ERROR/MESSAGE"),
              "Unknown XML command received: Foo");
    device.journal.WaitFor(kUdpNetworkConfig);
    ExpectNewNetwork();

    Ask("<GetDeviceStates/>");
    WaitUntil("the device's state", [] { return Status().Param("devicestate") == "Ready"; });
    EXPECT_EQ(Status().Text("//PARAM[@name='192.168.0.5']//PARAM[@name='networkname']/@value"), "Room2");
    EXPECT_EQ(device.journal.Count(kUdpNetworkConfig), 1u);
}

TEST_F(Configuration, TheClockIsReadAndSetToTheComputers)
{
    device.Change([](Settings& settings) { settings.clock = {{5, 3, 2007}, {4, 30, 9}}; });
    Connect("SERVICE");
    EXPECT_THAT(Ask("<GetRTCTimeDate/>").Texts("//RESULT/RTCTimeDate/@*"), ElementsAre("0", "2007-03-05", "04:30:09"));

    SYSTEMTIME before;
    GetLocalTime(&before);
    EXPECT_EQ(Ask("<SetRTCTimeDate date='1999-01-01'/>").Text("//NetworkConfig/@state"), "1");
    EXPECT_GE(device.GetSettings().clock.date[2], before.wYear);
}

TEST_F(Configuration, DeviceFilesAreSavedUnderAHarmlessName)
{
    const auto name = [&](const char* text) {
        device.Change([&](Settings& settings) { settings.network.name = text; });
    };
    Connect("SERVICE");
    name("..\\Room 1/A");
    EXPECT_EQ(Ask("<GetDevCaps/>").Error(), 0);
    EXPECT_EQ(ReadTextFile(folder + "___Room_1_A.xml"), device.DeviceFile(1));
    Ask("<GetDevCaps format='Extended Textfile'/>");
    EXPECT_EQ(ReadTextFile(folder + "___Room_1_A_ext.xml"), device.DeviceFile(2));

    name("nul");
    EXPECT_EQ(Ask("<GetDevCaps/>").Error(), QN3E_E_GENERAL);

    WriteTextFile(folder + "secret", "Secret");
    const std::string snooping = "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///" + folder + "secret'>]>" +
                                 ReplaceAll(device.DeviceFile(1), "nul", "&x;");
    device.faults.Tamper(kDeviceFile,
                         [&](Packet& file) { file.Remove("Data").AddBytes("BS", "Data", AsBytes(snooping)); });
    Ask("<GetDevCaps/>");
    EXPECT_EQ(ReadTextFile(folder + "Default.xml"), snooping);
}

TEST_F(Configuration, TheStatusPortServesOneQuestionAndEndsTheCommand)
{
    const std::pair<uint16_t, const char*> states[] = {{1, "Ready for recording"}, {8, ""}, {9, "Last"}, {12, ""}};
    for (const auto& [state, text] : states)
    {
        device.faults.Clear();
        device.faults.Tamper(kState, [state](Packet& answer) { answer.Set("State", state); });
        const Document answer = Send(
            "<STATUSPORTINFO><ADDRESS>127.0.0.1</ADDRESS><GetNetworkInfo/><GetDeviceState/></STATUSPORTINFO><Foo/>");
        EXPECT_THAT(answer.Texts("/COMMAND/RESULTS/RESULT[@name='GetDeviceState']//@value"), ElementsAre(text));
        EXPECT_EQ(answer.Error(), 0);
    }
    EXPECT_EQ(Status().SessionState(), "(none)");
}

TEST_F(Configuration, TheStatusPortTellsTheNetworkOfXrayComponentsOnly)
{
    EXPECT_THAT(AskStatusPort("GetNetworkInfoExtended").Texts("//RESULT[@name='GetNetworkInfoExtended']//@value"),
                ElementsAre("Room1", "127.0.0.1", "8", "020a1b2c3d4e", "127.0.0.254", "255.0.0.0", "0"));
    EXPECT_EQ(AskStatusPort("GetNetworkInfo").Texts("//PARAM").size(), 6u);

    device.Change([](Settings& settings) { settings.deviceType = 7; });
    EXPECT_EQ(AskStatusPort("GetNetworkInfo").Texts("//RESULT").size(), 0u);

    device.Change([](Settings& settings) { settings.deviceType = 8; });
    device.faults.Tamper(kNetworkInfo,
                         [](Packet& info) { info.Remove("IpAddress").AddArray("IpAddress", Bytes(200)).Describe(); });
    EXPECT_EQ(AskStatusPort("GetNetworkInfo").Texts("//RESULT").size(), 0u);
}

} // namespace
} // namespace omvi::control
