#include "Practice.h"

#include <commctrl.h>

namespace omvi
{
namespace
{

using namespace ethernet;

class SoftwareUpdate : public Practice
{
protected:
    SoftwareUpdate() { WriteTextFile(imageFile, std::string(100000, 'u')); }

    void ChooseImage(host::Request request)
    {
        request.verb = "doswupdate";
        Start(request);
        const DialogDriver source = DialogDriver::WaitForControl(IDC_IMAGE_PATH);
        source.Type(IDC_IMAGE_PATH, imageFile);
        source.Press(IDOK);
    }

    DialogDriver Open(const host::Request& request = {})
    {
        ChooseImage(request);
        return DialogDriver::WaitForControl(IDC_UPDATE_TREE);
    }

    static std::string Recorded(const std::string& name)
    {
        return Record().ChildWith("SPECIALINFOS/SPECIALINFO", "name", name).Text("value");
    }

    std::vector<std::string> InstalledVersions() const
    {
        std::vector<std::string> versions;
        for (const Software::Component& component : device->GetSettings().software.components)
            versions.push_back(component.version);
        return versions;
    }

    static LRESULT Ask(const DialogDriver& dialog, int control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(dialog.Item(control), message, wParam, lParam);
    }

    const std::string imageFile = containers + "R&D update.sui";
};

TEST_F(SoftwareUpdate, InstallsTheOfferedVersionAndKeepsTheProtocol)
{
    device->faults.HoldBefore(kUpdateState, 4);
    const DialogDriver dialog = Open();
    EXPECT_EQ(Ask(dialog, IDC_UPDATE_TABS, TCM_GETITEMCOUNT), 1);
    EXPECT_EQ(Ask(dialog, IDC_UPDATE_LIST, LVM_GETITEMCOUNT), 2);

    dialog.Press(IDC_START_UPDATE);
    dialog.WaitForText("Programmiere Software.");
    dialog.Close();
    dialog.Screenshot("software-update");
    device->faults.WaitUntilHeld();
    device->faults.Resume();
    dialog.WaitForText(Ansi("SW-Update durchgeführt."));
    dialog.Answer(IDCLOSE);

    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(device->UpdateImage(), ReadWholeFile(imageFile));
    EXPECT_THAT(InstalledVersions(), ElementsAre("V2.00", "V2.00"));
    EXPECT_EQ(Recorded("LastSWUpdateVersion") + ' ' + Recorded("LastSWUpdateMode"), "V2.00 Auto");
    const std::string logs = kComponentFolder + "swLog\\";
    const std::string protocol = logs + FindFiles(logs + "m4tsw_*.log").at(0).cFileName;
    EXPECT_THAT(ReadTextFile(protocol),
                testing::StartsWith("Device ID: " + kDeviceId + "\r\nIP-Adress: 127.0.0.1\r\nEthernet : " + kMac +
                                    "\r\n---------------------------------\r\nRead 100000 bytes.\r\n"));
    EXPECT_EQ(ReadTextFile(protocol + ".bak"), device->UpdateProtocol());
}

TEST_F(SoftwareUpdate, TheExpertUpdatesOneComponent)
{
    host->SetOption("orvid.ini/Debug/SWUpdateM4T", "1");
    const DialogDriver dialog = Open();
    ASSERT_EQ(Ask(dialog, IDC_UPDATE_TABS, TCM_GETITEMCOUNT), 3);
    Ask(dialog, IDC_UPDATE_TABS, TCM_SETCURFOCUS, 2);
    dialog.Press(IDC_START_UPDATE);
    Answer("zunächst eine Version");

    const auto next = [&](WPARAM relation, LRESULT item) {
        return Ask(dialog, IDC_UPDATE_TREE, TVM_GETNEXTITEM, relation, item);
    };
    const LRESULT secondComponent = next(TVGN_NEXT, next(TVGN_ROOT, 0));
    Ask(dialog, IDC_UPDATE_TREE, TVM_SELECTITEM, TVGN_CARET, next(TVGN_NEXT, next(TVGN_CHILD, secondComponent)));
    dialog.Screenshot("software-update-expert");
    dialog.Press(IDC_START_UPDATE);
    dialog.WaitForText(Ansi("SW-Update durchgeführt."));
    dialog.Answer(IDCLOSE);

    Plugin().WaitForRun();
    EXPECT_THAT(InstalledVersions(), ElementsAre("V1.00", "V1.50"));
    EXPECT_EQ(Recorded("LastSWUpdateVersion") + Recorded("LastSWUpdateMode"), "Expert");
}

TEST_F(SoftwareUpdate, EndsWhenTheDeviceTerminatesIt)
{
    constexpr uint16_t kOk = 1;
    constexpr uint16_t kErrorExecution = 3;
    for (const uint16_t result : {kErrorExecution, kOk})
    {
        device.emplace();
        device->faults.HoldBefore(kUpdateState, 3);
        const DialogDriver dialog = Open({.servicePasswordChecked = true});
        EXPECT_EQ(Ask(dialog, IDC_UPDATE_TABS, TCM_GETITEMCOUNT), 2);
        dialog.Press(IDC_START_UPDATE);
        device->faults.WaitUntilHeld();
        device->Send(Packet{kUpdateTerminated}.AddWord("State", result));

        if (result != kOk)
            Answer("The device reports an error.");
        EXPECT_EQ(Plugin().WaitForRun(), S_OK);
        EXPECT_EQ(Recorded("LastSWUpdateVersion"), result == kOk ? "V2.00" : "");
    }
}

TEST_F(SoftwareUpdate, OffersAsManyVersionsAsTheImageHolds)
{
    // Their answer is far longer than the command that asks for them.
    device->Change([](Settings& device) {
        for (int number = 1; number <= 400; ++number)
            device.software.offeredVersions.push_back("V1." + std::to_string(number) + " for the older boards");
    });
    const DialogDriver dialog = Open();
    EXPECT_EQ(Ask(dialog, IDC_UPDATE_TREE, TVM_GETCOUNT), 402 + 2);
    dialog.Press(IDC_START_UPDATE);
    dialog.WaitForText(Ansi("SW-Update durchgeführt."));
    dialog.Answer(IDCLOSE);

    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_THAT(InstalledVersions(), ElementsAre("V2.00", "V2.00"));
}

TEST_F(SoftwareUpdate, ThatTheDeviceRefusesIsNotStarted)
{
    device->faults.Refuse(kReqUpdate);
    ChooseImage({});
    Answer("nicht gestartet werden");
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(Recorded("LastSWUpdate"), "");
}

TEST_F(SoftwareUpdate, RemembersTheImageThatWasBrowsedForAndNeedsItsDevice)
{
    Start({.verb = "doswupdate"});
    const DialogDriver source = DialogDriver::WaitForControl(IDC_IMAGE_PATH);
    EXPECT_FALSE(source.IsEnabled(IDOK));
    source.Type(IDC_IMAGE_PATH, imageFile);
    source.Press(IDC_BROWSE);
    DialogDriver::WaitFor(Ansi("Image File auswählen")).Answer(IDOK);
    source.Answer(IDCANCEL);
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);

    device.reset();
    Start({.verb = "doswupdate"});
    const DialogDriver again = DialogDriver::WaitForControl(IDC_IMAGE_PATH);
    EXPECT_EQ(again.Text(IDC_IMAGE_PATH), imageFile);
    again.Screenshot("install-source");
    again.Answer(IDOK);
    Answer("keine Netzwerkverbindung");
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
}

} // namespace
} // namespace omvi
