#include "Practice.h"

namespace omvi
{

ethernet::AttachedSensor TestSensor(uint32_t serialNo)
{
    return ethernet::MakeSensor(4, serialNo, 480, 320);
}

Practice::Practice()
{
    host::ClearHostFolders();
    DeleteFolder(ProgramFolder() + "Logs\\");
    DeleteFileA(settings.Path().c_str());
    dnssd::SetAnnouncements({});

    settings.WriteText("CONFIG", "DCPath", containers);
    IniFile{kComponentFolder + "qn3.ini"}.WriteInt("QN3", "SAVEFLAGS", 0);
    WriteRecords(R"(<DEVICE id=")" + kDeviceId +
                 R"(" display="Room1" type="XI" requiredspace="1000" lastip="127.0.0.1")" +
                 R"( subnetmask="255.0.0.0" gateway="0.0.0.0" dhcp="0" mac=")" + kMac + R"("/>)");
    host.emplace();
    device.emplace(ethernet::Settings{.sensor1 = TestSensor()});
}

void Practice::TearDown()
{
    if (device)
    {
        EXPECT_THAT(device->journal.Complaints(), IsEmpty());
    }
    if (HasFailure())
        WriteTextFile(OutputFolder() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".log", Log());
}

host::HostedPlugin& Practice::Plugin()
{
    return m_plugin ? *m_plugin : m_plugin.emplace(kProgId);
}

void Practice::Start(host::Request request)
{
    if (request.deviceId.empty())
        request.deviceId = kDeviceId;
    host->With([](host::HostState& state) { state.calls.clear(); });
    Plugin().Start(request);
}

void Practice::EndPlugin()
{
    EXPECT_EQ(Plugin().Release(), 0u);
    m_plugin.reset();
}

std::vector<std::string> Practice::Outcome()
{
    EXPECT_THAT(host->WaitForCall("Application.CloseProgram"), ElementsAre("OMVI Rozo Ethernet"));
    EndPlugin();
    EXPECT_THAT(host->Calls("Application.CloseProgram"), SizeIs(1));
    EXPECT_THAT(host->Calls("Application.StatusText").back(), ElementsAre("Bereit"));
    const auto notifications = host->Calls("Application.NotifyImages");
    EXPECT_THAT(notifications, SizeIs(1));
    return notifications.at(0);
}

void Practice::ExpectGoodTake()
{
    const size_t before = host->Images().size();
    Start({});
    device->Expose();
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(before + 1));
}

std::string Practice::Answer(const std::string& text, int button)
{
    const DialogDriver box = DialogDriver::WaitFor(Ansi(text));
    const std::string all = box.AllText();
    box.Answer(button);
    return all;
}

XmlView Practice::Result()
{
    return XmlView::Parse(Plugin().Result()).Child("/LASTPARAM/RESULT");
}

XmlView Practice::Record(const std::string& id)
{
    return XmlView::Load(kConfigFile).ChildWith("/CONFIG/DEVICE", "id", id);
}

void Practice::WriteRecords(const std::string& elements)
{
    WriteTextFile(kConfigFile, "<CONFIG>" + elements + "</CONFIG>");
}

std::string Practice::Log()
{
    std::string log;
    const std::string logs = ProgramFolder() + "Logs\\";
    for (const WIN32_FIND_DATAA& day : FindFiles(logs + '*'))
        log += ReadTextFile(logs + day.cFileName + "\\WyQN3E.log");
    return log;
}

} // namespace omvi
