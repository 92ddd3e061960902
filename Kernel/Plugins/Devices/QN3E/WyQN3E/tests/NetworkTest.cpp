#include "Practice.h"

#include "Network/IpRules.h"

#include <commctrl.h>

namespace omvi
{
namespace
{

using ethernet::Network;

class Configuration : public Practice
{
protected:
    /// The workstation's only address is the loopback address, with which every segment passes.
    static void TypeAddress(const DialogDriver& dialog, int field, const std::string& address)
    {
        SendMessageA(dialog.Item(field), IPM_SETADDRESS, 0, ParseIPAddress(address).value_or(0));
    }

    static void Leave(const DialogDriver& dialog, int field)
    {
        SendMessageA(dialog.Window(), WM_COMMAND, MAKEWPARAM(field, EN_KILLFOCUS), 0);
    }

    DialogDriver FindNewDevice()
    {
        Start({.verb = "add_new_modality"});
        DialogDriver::WaitForControl(IDC_BOOT_INSTRUCTIONS).Screenshot("boot-service");
        device->AskForConfiguration();
        return DialogDriver::WaitFor(Ansi("Subnetzmaske"));
    }
};

TEST_F(Configuration, NamesADeviceOnceTheNameIsValid)
{
    Start({.verb = "configure_name"});
    const DialogDriver dialog = DialogDriver::WaitForControl(IDC_NEW_NAME);
    dialog.Type(IDC_NEW_NAME, "ROOM1");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));

    dialog.Type(IDC_NEW_NAME, "???");
    dialog.Press(IDOK);
    Answer("The device name is invalid.");
    WaitUntil("the dialog", [&] { return dialog.IsEnabled(IDCANCEL); });
    dialog.Type(IDC_NEW_NAME, " Room 2 ");
    dialog.Press(IDOK);
    Answer("contains invalid characters");
    dialog.WaitForText("Room2");
    dialog.Screenshot("network-name");

    dialog.Answer(IDOK);
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(device->SavedNetwork().name, "Room2");
    EXPECT_EQ(Record().Text("display"), "Room2");
}

TEST_F(Configuration, ChangesNothingWhenTheDeviceDoesNotAnswer)
{
    device.reset();
    Start({.verb = "configure_name"});
    const DialogDriver dialog = DialogDriver::WaitForControl(IDC_NEW_NAME);
    dialog.Type(IDC_NEW_NAME, "Room2");
    dialog.Press(IDOK);
    Answer("antwortet nicht");
    dialog.Answer(IDCANCEL);
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);
    EXPECT_EQ(Record().Text("display"), "Room1");

    Start({.verb = "configure_network"});
    Answer("keine Netzwerkverbindung");
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);
}

TEST_F(Configuration, MovesADeviceToANewAddressAndThenToDhcp)
{
    Start({.verb = "configure_network"});
    const DialogDriver dialog = DialogDriver::WaitForControl(IDC_DHCP);
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    TypeAddress(dialog, IDC_ADDRESS, "192.168.15.30");
    Leave(dialog, IDC_ADDRESS);
    dialog.Screenshot("configure-component");

    TypeAddress(dialog, IDC_MASK, "255.255.0.0");
    dialog.Press(IDOK);
    Answer("Subnetmaske entsprechend", IDYES);
    dialog.Answer(IDOK);
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(device->SavedNetwork(), (Network{"Room1", "192.168.15.30", "255.255.255.0", "192.168.15.1"}));
    EXPECT_EQ(device->journal.Requests(ethernet::kReqNetworkConfig).at(0).Number("Timeout"), 40u);
    EXPECT_EQ(Record().Text("lastip") + ' ' + Record().Text("gateway"), "192.168.15.30 192.168.15.1");

    Start({.verb = "configure_network"});
    const DialogDriver again = DialogDriver::WaitForControl(IDC_DHCP);
    again.Press(IDC_DHCP);
    EXPECT_FALSE(again.IsEnabled(IDC_ADDRESS));
    again.Press(IDOK);
    Answer("aus- und wieder eingeschaltet", IDNO);
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_TRUE(device->GetSettings().dhcp);
    EXPECT_EQ(Record().Text("lastip") + ' ' + Record().Text("dhcp"), "0.0.0.0 1");
}

TEST_F(Configuration, SavesNothingThatTheDeviceDoesNotConfirm)
{
    device->faults.Tamper(ethernet::kNetworkInfo,
                          [](ethernet::Packet& info) { info.At("SubNetMask").wire[1] = std::byte{1}; });
    Start({.verb = "configure_network"});
    const DialogDriver dialog = DialogDriver::WaitForControl(IDC_DHCP);
    TypeAddress(dialog, IDC_ADDRESS, "192.168.15.30");
    Leave(dialog, IDC_ADDRESS);
    dialog.Press(IDOK);
    Answer("could not be verified");
    Answer("keine Netzwerkverbindung");
    dialog.Answer(IDCANCEL);

    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);
    EXPECT_EQ(device->SavedNetwork(), Network{});
    EXPECT_EQ(Record().Text("lastip"), "127.0.0.1");
}

TEST_F(Configuration, AddsANewDeviceAtTheNextFreeAddress)
{
    WriteRecords(R"(<DEVICE id="a" lastip="192.168.15.20" subnetmask="255.255.255.0" gateway="0.0.0.0"/>)"
                 R"(<DEVICE id="b" lastip="192.168.15.7" subnetmask="255.0.0.0" gateway="192.168.15.2"/>)");
    const DialogDriver dialog = FindNewDevice();
    EXPECT_EQ(dialog.Text(IDC_NAME), "Room1");
    EXPECT_EQ(dialog.Text(IDC_ADDRESS), "192.168.15.21");
    dialog.Screenshot("new-component");

    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"192.168.15.255", "255.255.255.0", "gültige IP-Adresse"},
        {"192.168.15.21", "255.255.255.255", "gültige IP-Adresse"},
        {"192.168.15.7", "255.255.255.0", "bereits vergeben"},
    };
    for (const auto& [address, mask, message] : refused)
    {
        TypeAddress(dialog, IDC_ADDRESS, address);
        TypeAddress(dialog, IDC_MASK, mask);
        dialog.Press(IDOK);
        Answer(message);
        WaitUntil("the dialog", [&] { return dialog.IsEnabled(IDOK); });
    }

    TypeAddress(dialog, IDC_ADDRESS, "192.168.15.21");
    dialog.Type(IDC_NAME, "Room3");
    dialog.Press(IDOK);
    Answer("aus- und wieder eingeschaltet", IDYES);
    Answer("wurde hinzugefügt");
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(device->SavedNetwork(), (Network{"Room3", "192.168.15.21", "255.255.255.0", "192.168.15.1"}));
    EXPECT_EQ(Record().Text("display") + ' ' + Record().Text("devicesearchtype"), "Room3 MANUAL");
    ExpectGoodTake();
}

TEST_F(Configuration, SaysSoWhenANewDeviceCannotBeRecorded)
{
    WriteTextFile(kConfigFile, "<CONFIG>damaged");
    const DialogDriver dialog = FindNewDevice();
    EXPECT_EQ(dialog.Text(IDC_ADDRESS), "192.168.15.101");
    dialog.Press(IDOK);
    Answer("aus- und wieder eingeschaltet", IDNO);
    Answer("nicht in der Konfiguration gespeichert");
    EXPECT_EQ(Plugin().WaitForRun(), E_FAIL);
    EXPECT_EQ(ReadTextFile(kConfigFile), "<CONFIG>damaged");
}

TEST_F(Configuration, AddingADeviceCanBeCancelledInBothDialogs)
{
    Start({.verb = "add_new_modality"});
    DialogDriver::WaitForControl(IDC_BOOT_INSTRUCTIONS).Answer(IDCANCEL);
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);

    FindNewDevice().Answer(IDCANCEL);
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);
    EXPECT_EQ(device->GetSettings().network, Network{});
}

} // namespace
} // namespace omvi
