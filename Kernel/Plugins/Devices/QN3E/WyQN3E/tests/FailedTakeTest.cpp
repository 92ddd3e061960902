#include "Practice.h"

namespace omvi
{
namespace
{

using namespace ethernet;

class FailedTake : public Practice
{
protected:
    void ExpectFailure(const std::string& message)
    {
        Answer(message);
        EXPECT_EQ(Outcome(), kNoImages) << message;
        EXPECT_THAT(host->Images(), IsEmpty());
    }

    /// Lets `damage` loose on the data container between the last image and its import.
    void TakeWithDamage(const std::function<void(const std::string& folder)>& damage)
    {
        device->faults.HoldBefore(kImageEnd);
        Start({});
        const size_t images = device->Expose().parts.size();
        const std::string folder = containers + FindFiles(containers + '*').at(0).cFileName + '\\';
        WaitUntil("the descriptions", [&] { return FindFiles(folder + "0*.xml").size() == images; });
        device->faults.WaitUntilHeld();
        damage(folder);
        device->faults.WaitUntilHeld();
        device->faults.Resume();
    }
};

TEST_F(FailedTake, CancelledByTheUserBreaksTheDeviceOff)
{
    Start({});
    WaitForExposureDialog().Answer(IDC_CANCEL_TAKE);
    EXPECT_EQ(Outcome(), kNoImages);
    EXPECT_EQ(device->journal.Count(kReqHostBreak), 1u);
    ExpectGoodTake();
}

TEST_F(FailedTake, WithoutASensorSaysSoAndEndsOnEscape)
{
    device->Unplug(kSlot1);
    Start({});
    const DialogDriver dialog = DialogDriver::WaitFor("kein Sensor angeschlossen");
    PostMessageA(dialog.Item(IDC_TAKE_STATUS), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Outcome(), kNoImages);
}

TEST_F(FailedTake, EndsWhenTheHostLetsGoOrTheDeviceChillsOut)
{
    Start({});
    WaitForExposureDialog();
    EndPlugin();
    EXPECT_THAT(host->Calls("Application.NotifyImages"), ElementsAre(kNoImages));

    Start({});
    WaitForExposureDialog();
    device->RequestBreak(3, 1);
    EXPECT_EQ(Outcome(), kNoImages);
    EXPECT_THAT(Log(), HasSubstr("Received chillout"));
}

TEST_F(FailedTake, ABusyOrRefusingDeviceIsReported)
{
    device->Change([](Settings& device) { device.reportedState = 2; });
    Start({});
    ExpectFailure("Die Röntgenkomponente ist belegt.");

    device->Change([](Settings& device) { device.reportedState.reset(); });
    device->faults.Refuse(kReqImage);
    Start({});
    ExpectFailure("einer neuen Aufnahme abgelehnt");

    device->faults.Clear();
    ExpectGoodTake();
}

TEST_F(FailedTake, ACutLinkIsReportedAndTheNextTakeRescuesTheImageAfterOneQuestion)
{
    device->faults.CutLinkIn(kImageBlock);
    Start({.region = "36"});
    device->Expose();
    DialogDriver::WaitForMessageBox().Screenshot("take-failed");
    ExpectFailure("interner Fehler"); // Only a connection that is reset has a text of its own.
    EXPECT_THAT(Log(), HasSubstr("WSAENETDOWN"));

    host->With([](host::HostState& state) { state.patient->lastName = Ansi("MÜLLER"); });
    Start({.region = "11"});
    Answer("Rescue Zustand", IDYES);
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_EQ(host->Images().at(0).properties["Region"], "36");
    ExpectGoodTake();
}

TEST_F(FailedTake, AStoredImageIsLeftToTheRescueWhileTheDeviceHoldsIt)
{
    device->Plug(kSlot2, TestSensor(124));
    device->faults.CutLinkIn(kPartBegin, 2);
    Start({});
    device->Expose();
    device->WaitUntilDisconnected();
    ExpectFailure("interner Fehler");

    Start({});
    Answer("Rescue Zustand", IDYES);
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(2));
}

TEST_F(FailedTake, AReleasedImageIsImportedWhenTheDeviceHangsUp)
{
    // All of it happens in the second for which the library keeps the plug-in waiting after the grant.
    device->Change([](Settings& device) { device.exposeAfter = 0ms; });
    Start({});
    device->journal.WaitFor(kReqRelease);
    device.reset();

    WaitUntil("the end of the take", [&] {
        if (const auto error = DialogDriver::Find("interner Fehler")) // A slow machine has disconnected first.
            error->Answer(IDOK);
        return !host->Calls("Application.NotifyImages").empty();
    });
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(1));
}

TEST_F(FailedTake, AnImageWhoseReleaseIsNotAnsweredReachesTheExamOnce)
{
    // The release never reached the device, which keeps its copy: this take fails, and the next one rescues it.
    device->faults.Ignore(kReqRelease);
    Start({});
    device->Expose();
    device->journal.WaitFor(kReqRelease);
    device->CutLink();
    ExpectFailure("interner Fehler");
    EXPECT_TRUE(device->HoldsImage());

    device->faults.Clear();
    Start({});
    Answer("Rescue Zustand", IDYES);
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(1));

    // The device let it go before the link broke: this take brings the stored copy, and the next one asks nothing.
    device->faults.CutLinkIn(kRelease);
    Start({});
    device->Expose();
    Answer("interner Fehler");
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(2));
    ExpectGoodTake();
}

TEST_F(FailedTake, ARefusedHeaderCostsOnlyItsOwnImage)
{
    device->Plug(kSlot2, TestSensor(124));
    device->faults.Tamper(
        kPartBegin, [](Packet& header) { header.Set("PartImageLength", UINT32_MAX); }, 1);
    device->faults.HoldBefore(kPartBegin, 2);
    Start({});
    const DialogDriver dialog = WaitForExposureDialog();
    device->Expose();
    device->faults.WaitUntilHeld();
    dialog.WaitForText("Strahlung erkannt.");
    device->faults.Resume();

    Answer("interner Fehler");
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(1));
    EXPECT_FALSE(device->HoldsImage());
}

TEST_F(FailedTake, ACancelAfterTheExposureComesTooLate)
{
    Start({});
    const DialogDriver dialog = WaitForExposureDialog();
    // An open system menu keeps the plug-in from polling.
    PostMessageA(dialog.Window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    WaitUntil("the system menu", [] { return IsWindowVisible(FindWindowA("#32768", nullptr)); });
    device->Expose();
    device->journal.WaitFor(kReqRelease);
    SendMessageA(dialog.Window(), WM_COMMAND, IDC_CANCEL_TAKE, 0);
    PostMessageA(dialog.Window(), WM_CANCELMODE, 0, 0);

    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_EQ(device->journal.Count(kReqHostBreak), 0u);
}

TEST_F(FailedTake, AHostThatRefusesTheImageIsNeverToldOfSuccess)
{
    // An error status, an automation error, and a status of success without an image.
    for (const host::Refusal refusal : {host::Refusal{}, host::Refusal{.raised = true}, host::Refusal{S_FALSE}})
    {
        host->Refuse("Window.CreateImage", refusal);
        Start({});
        device->Expose();
        Answer("nicht übergeben werden");
        ExpectFailure("Das Ergebnis der Aufnahme");
    }
    host->With([](host::HostState& state) { state.refusals.clear(); });
    ExpectGoodTake();
}

TEST_F(FailedTake, AMissingRawFileCostsOnlyItsOwnImage)
{
    device->Plug(kSlot2, TestSensor(124));
    TakeWithDamage([](const std::string& folder) { ASSERT_TRUE(DeleteFileA((folder + "image_001.img").c_str())); });
    Answer("nicht verarbeitet");
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(1));
}

TEST_F(FailedTake, WithoutExamPatientRecordDeviceOrFolderSaysWhatIsMissing)
{
    host->With([](host::HostState& state) { state.examIsOpen = false; });
    Start({});
    ExpectFailure("keine offene Untersuchung");

    host->With([](host::HostState& state) { state = {.patient = std::nullopt}; });
    Start({});
    ExpectFailure("Der aktuelle Patient");

    host->With([](host::HostState& state) { state = {}; });
    Start({.deviceId = "x' or @id!='"});
    ExpectFailure("interner Fehler");

    WriteTextFile(containers + "file", "");
    settings.WriteText("CONFIG", "DCPath", containers + "file");
    Start({});
    ExpectFailure("Zielverzeichnis");

    device.reset();
    Start({});
    ExpectFailure("keine Netzwerkverbindung");
}

TEST_F(FailedTake, AnExceptionStillEndsWithTheCloseRequest)
{
    host->Refuse("Patient.LastName", {.raised = true});
    Start({});
    host->WaitForCall("Application.CloseProgram");
    EXPECT_EQ(Result().Text("errcode"), "0x80004005");
    EXPECT_EQ(Outcome(), kNoImages);
}

TEST_F(FailedTake, WithoutAHostTheProgramSaysSoAndEndsByItself)
{
    host.emplace(host::Setup{.application = false});
    Start({});
    Answer("keine aktive VANTIRO");
    EXPECT_EQ(WaitForExit(Plugin().Process()), 0u);
}

} // namespace
} // namespace omvi
