#include "Practice.h"

namespace omvi
{
namespace
{

using dnssd::Announcement;

std::vector<std::string> InState(const std::string& state)
{
    return {"Manufacturer=korvel", "DeviceType=qn3e", "DeviceState=" + state};
}

class DeviceList : public Practice
{
protected:
    /// The plug-in's information, once it shows the device with that hardware address as announced.
    XmlView InfoWith(const std::string& mac)
    {
        XmlView info;
        WaitUntil("the device " + mac, [&] {
            info = XmlView::Parse(Plugin().Get("Reserved"));
            return bool{info.ChildWith("MODALITY[@state!='ERROR']", "id", kIdPrefix + mac)};
        });
        return info;
    }

    static std::vector<std::string> NamesAndStates(const XmlView& info)
    {
        std::vector<std::string> devices;
        for (const XmlView& modality : info.Children("/PLUGIN_INFO/MODALITY"))
            devices.push_back(modality.Text("friendlyname") + ": " + modality.Text("state"));
        return devices;
    }

    static std::vector<std::string> Properties(const XmlView& modality, const std::string& language)
    {
        std::vector<std::string> properties;
        for (const XmlView& property : modality.ChildWith("DISPLAYPROPS", "lcid", language).Children("PROP"))
            properties.push_back(property.Text("name") + '=' + property.Text("value"));
        return properties;
    }
};

TEST_F(DeviceList, ShowsAnnouncedDevicesWithTheirStates)
{
    dnssd::SetAnnouncements({
        {"Busy", "192.168.15.2", "020000000002", InState("2")},
        {"Rescue", "192.168.15.3", "020000000003", InState("3")},
        {"Odd", "192.168.15.4", "020000000004", InState("8")},
        {"Printer", "192.168.15.5", "020000000005", {"Manufacturer=Other", "DeviceType=QN3E", "DeviceState=0"}},
        {"Stateless", "192.168.15.6", "020000000006", InState("")},
        {"Without ARP", "192.168.15.7"},
        {.name = "Silent", .host = "192.168.15.8", .mac = "020000000008", .kind = Announcement::kAddedButSilent},
        {"Süd", "192.168.15.9", "020000000009", InState("soon")},
    });
    const XmlView info = InfoWith("020000000009");

    EXPECT_THAT(NamesAndStates(info),
                ElementsAre("Room1: ERROR", "Busy: BUSY", "Rescue: RESCUE", "Odd: ERROR", Ansi("Süd: OK")));
    EXPECT_EQ(info.Text("qxversion"), "2.4");
    EXPECT_THAT(info.Children("SUPPORTED/VERBS/VERB"), SizeIs(13));
    const std::vector<XmlView> devices = info.Children("MODALITY");
    EXPECT_THAT(Properties(devices.at(0), "1031"),
                ElementsAre("Ethernet-Adresse=020A1B2C3D4E", "IP-Adresse=127.0.0.1", "Subnetz Maske=255.0.0.0",
                            "Standard Gateway=0.0.0.0", "DHCP=0"));
    EXPECT_THAT(Properties(devices.at(1), "1033"),
                ElementsAre("Ethernet-Address=020000000002", "IP-Address=192.168.15.2"));
    EXPECT_EQ(devices.at(1).Child("TYPE").Number("requiredspace"), 8192);
    const XmlView record = Record(kIdPrefix + "020000000002");
    EXPECT_EQ(record.Text("zeroconfid") + ':' + record.Text("port"), "Busy._korvelxray._tcp.local.:12837");
    EXPECT_EQ(NamesAndStates(XmlView::Load(kComponentFolder + "lastreserved.xml")), NamesAndStates(info));
}

TEST_F(DeviceList, ShowsADeviceThatHasLeftAsAnErrorAndAddsTheSimulatedOnes)
{
    dnssd::SetAnnouncements({{"Room1", "127.0.0.1", kMac},
                             {.name = "ROOM1", .kind = Announcement::kRemoved},
                             {"Last", "192.168.15.2", "020000000002"}});
    settings.WriteInt("CONFIG", "Simulation", 1);
    settings.WriteText("SimuDevice_1", "DeviceID", kDeviceId);
    settings.WriteText("SimuDevice_2", "DeviceID", "Simulated");
    settings.WriteText("SimuDevice_4", "DeviceID", "After a gap");
    EXPECT_THAT(NamesAndStates(InfoWith("020000000002")), ElementsAre("Room1: ERROR", "Last: OK", "Simulated: OK"));
}

TEST_F(DeviceList, NeedsNoDnsSdLibrary)
{
    const std::string library = "C:\\windows\\system32\\dnssd.dll";
    ASSERT_TRUE(MoveFileA(library.c_str(), (library + ".away").c_str()));
    const ScopeExit restore{[&] { MoveFileA((library + ".away").c_str(), library.c_str()); }};
    EXPECT_THAT(NamesAndStates(XmlView::Parse(Plugin().Get("Reserved"))), ElementsAre("Room1: ERROR"));
    EndPlugin();
}

TEST_F(DeviceList, FindsADhcpDeviceAtItsAnnouncedAddress)
{
    device.emplace(ethernet::Settings{.listenAddress = "192.168.15.20", .sensor1 = TestSensor(), .dhcp = true});
    dnssd::SetAnnouncements({{"Room1", "192.168.15.20", kMac}});
    InfoWith(kMac);
    WriteRecords(R"(<DEVICE id=")" + kDeviceId + R"(" lastip="0.0.0.0" dhcp="1" mac="020a1b2c3d4e"/>)");
    ExpectGoodTake();
    EXPECT_EQ(Record().Text("lastip") + ' ' + Record().Text("dhcp"), "192.168.15.20 1");
}

TEST_F(DeviceList, RenamesADeviceWhoseNameIsTakenWhateverThatHolds)
{
    const std::string name = R"(..\a'"]|//*&<b>)";
    WriteRecords(R"(<DEVICE id="other" display="x"/>)");
    dnssd::SetAnnouncements({{name, "192.168.15.2", "020000000002"}, {"Bell\a", "192.168.15.3", "020000000003"}});
    EXPECT_THAT(NamesAndStates(InfoWith("020000000003")), ElementsAre("x: ERROR", name + ": OK", "Bell_: OK"));
    EndPlugin();

    dnssd::SetAnnouncements({{name, "127.0.0.1", kMac}});
    InfoWith(kMac);
    EXPECT_EQ(device->GetSettings().network.name, name + "(1)");
    EXPECT_THAT(XmlView::Load(kConfigFile).Children("DEVICE"), SizeIs(4));

    // Its details stay in their folder.
    device->Change([&](ethernet::Settings& device) { device.network.name = name; });
    Start({.verb = "show_details_ext"});
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_THAT(FindFiles(kComponentFolder + "M4T_Config\\*_EXT.xml"), SizeIs(1));
}

TEST_F(DeviceList, DeletesExactlyTheDeviceThatIsNamed)
{
    Start({.verb = "delete_modality", .deviceId = "x&quot; or @id!=&quot;"});
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_TRUE(Record());

    Start({.verb = "delete_modality"});
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_THAT(NamesAndStates(XmlView::Parse(Plugin().Get("Reserved"))), IsEmpty());
}

TEST_F(DeviceList, ShowsADevicesDetailsAsATextFile)
{
    const std::string details = TempFolder() + "Details.txt";
    RegSetValueA(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 0);
    device->faults.HoldBefore(ethernet::kDeviceFile);
    Start({.verb = "show_details"});
    device->faults.WaitUntilHeld();
    DialogDriver{FindWindowA(nullptr, "Detailanfrage")}.Screenshot("details");
    device->faults.Resume();
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_THAT(ReadTextFile(details), testing::StartsWith("Name: Room1\r\nSerial number: QN3-000042"));
    EXPECT_THAT(ReadTextFile(details), Not(HasSubstr("FPGA")));
    WaitUntil("the editor", [] { return FindWindowA("Notepad", nullptr) != nullptr; });

    Start({.verb = "show_details_ext"});
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_THAT(ReadTextFile(details), HasSubstr("FPGA: V1.00"));

    device.reset();
    Start({.verb = "show_details"});
    EXPECT_EQ(Plugin().WaitForRun(), E_FAIL);
}

} // namespace
} // namespace omvi
