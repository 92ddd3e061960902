// An exposed image is never lost: until it is stored, the device keeps it for a rescue take.

#include "Practice.h"

namespace omvi::control
{
namespace
{

struct Rescue : Practice
{
    /// The take ends in that error, and a rescue take makes up for it.
    void ExpectKeptForRescue(const Exposure& exposure, int32_t error)
    {
        WaitUntil("the end of the image", [] { return Status().SessionState() == "Error"; });
        EXPECT_EQ(Status().SessionError(), error);
        Leave();
        ExpectRescueDelivers(exposure);
    }

    void ExpectRescueDelivers(const Exposure& exposure)
    {
        EXPECT_TRUE(device.HoldsImage());
        EXPECT_EQ(device.journal.Count(kReqRelease), 0u);
        folder = ScratchFolder();
        Connect("RESCUE");
        EXPECT_EQ(StartExam(folder, {.kind = "rescue"}).SessionError(), 0);
        WaitForState("finished");
        ExpectStored(exposure);
    }
};

TEST_F(Rescue, DeliversTheImageAfterALinkCutInItsMiddle)
{
    PlugSecondSensor();
    device.faults.CutLinkIn(kImageBlock, 2);
    Arm();
    const Exposure exposure = device.Expose();
    EXPECT_EQ(WaitForError(), 0x210068);
    Leave();

    EXPECT_EQ(AskStatusPort("GetDeviceState").Param("devicestate"), "Rescue");
    Connect();
    EXPECT_EQ(StartExam(folder).SessionError(), QN3E_E_RESCUE_STATE);
    Leave();

    ExpectRescueDelivers(exposure);
    EXPECT_EQ(Description(2).Text("//SENSOR/@kgffullpath"), Installed("104000124.kgf"));
}

TEST_F(Rescue, DeliversAnImageThatCouldNotBeStored)
{
    PlugSecondSensor();
    const std::pair<const char*, const char*> obstacles[] = {
        {"image_001.img", "Couldn't save image number: 1"},
        {"00000002.xml", "Couldn't save image description for image number: 2"},
    };
    for (const auto& [name, message] : obstacles)
    {
        device.journal.Clear();
        folder = ScratchFolder();
        CreateFolders(folder + name);
        Arm();
        const Exposure exposure = device.Expose();
        WaitUntil("the end of the image", [] { return Status().SessionState() == "Error"; });
        EXPECT_EQ(Status().SessionError(), E_FAIL);
        EXPECT_EQ(Status().Text("//SUBSTATUS/ERROR/MESSAGE"), message);
        Leave();

        ExpectRescueDelivers(exposure);
        Leave();
    }
}

TEST_F(Rescue, DeliversAnImageThatFoundTheDiskFull)
{
    Arm();
    ASSERT_EQ(RunShell("ln -s /dev/full image_001.img", folder).exitCode, 0);
    ASSERT_NO_THROW(File::Create(folder + "image_001.img")) << "only the writing is to fail";
    ExpectKeptForRescue(device.Expose(), E_FAIL);
}

TEST_F(Rescue, DeliversAnImageOfWhichAPartCameWithoutItsHeader)
{
    PlugSecondSensor();
    device.faults.Drop(kPartBegin, 2);
    Arm();
    ExpectKeptForRescue(device.Expose(), E_FAIL);
}

TEST_F(Rescue, DeliversAnImageThatCrossedAHostBreak)
{
    device.faults.Ignore(kReqHostBreak);
    device.faults.HoldBefore(kImageBlock);
    Arm();
    const std::jthread exposeThenRefuse{[&] {
        device.journal.WaitFor(kReqHostBreak);
        device.Expose();
        device.faults.WaitUntilHeld();
        device.Send(Packet{kHostBreak}.AddWord("State", 0));
        device.faults.Resume();
    }};
    EXPECT_EQ(HostBreak(), "FAILED");
    WaitUntil("the end of the image", [] { return Status().SessionState() == "Error"; });
    EXPECT_EQ(Status().Text("//SUBSTATUS/ERROR/MESSAGE"),
              "An image began that was not awaited. The device keeps it for a rescue take.");
    ExpectKeptForRescue(device.LastExposure(), QN3E_E_RESCUE_STATE);
}

TEST_F(Rescue, DeliversAnImageThatCouldNotBeStoredAndWasNotCalledOff)
{
    // The session stays with the image it keeps, and the device is not asked to break off.
    CreateFolders(folder + "image_001.img");
    Arm();
    const Exposure exposure = device.Expose();
    WaitUntil("the end of the image", [] { return Status().SessionState() == "Error"; });
    EXPECT_EQ(HostBreak(), "FAILED");
    EXPECT_EQ(device.journal.Count(kReqHostBreak), 0u);
    ExpectKeptForRescue(exposure, E_FAIL);
}

TEST_F(Rescue, DeliversAnImageThatCameAfterTheTakeHadFailed)
{
    device.faults.Drop(kCalibData, 1);
    device.faults.HoldBefore(kImageEnd);
    Connect();
    EXPECT_EQ(StartExam(folder).SessionError(), QN3E_E_CALIB_DATA);
    const Exposure exposure = device.Expose();
    device.faults.WaitUntilHeld();
    WaitUntil("the image", [] { return Status().SessionState() == "Image in progress"; });
    device.faults.Resume();
    ExpectKeptForRescue(exposure, QN3E_E_CALIB_DATA);
}

TEST_F(Rescue, CanBeRepeatedAfterItFailedItself)
{
    const Exposure exposure = device.ExposeFor({});
    Connect("RESCUE");
    StartExam(folder + "no\\parent", {.kind = "RESCUE"});
    WaitUntil("the end of the image", [] { return Status().SessionState() == "Error"; });
    Leave();

    ExpectRescueDelivers(exposure);
}

TEST_F(Rescue, OfAnotherWorkstationsTakeFinishesOnlyWithBothCalibrations)
{
    PlugSecondSensor();
    const Exposure exposure = device.ExposeFor({.lastName = "Fremd", .toothNo = 31});
    const Document details = AskStatusPort("GetLastImageDetails");
    EXPECT_EQ(details.Param("takedate") + " " + details.Param("taketime"), "2009-12-24 09:05:07");
    EXPECT_EQ(details.Param("toothno"), "31");

    device.faults.HoldBefore(kCalibDataEnd, 2);
    Connect("RESCUE");
    StartExam(folder, {.kind = "RESCUE"});
    device.faults.WaitUntilHeld();
    EXPECT_EQ(Status().SessionState(), "Image in progress");
    device.faults.Resume();

    EXPECT_EQ(WaitForState("finished").Param("lastname"), "Fremd");
    ExpectStored(exposure);
    EXPECT_EQ(Description(1).Text("//SENSOR/@kgffullpath"), Installed("104000123.kgf"));
    EXPECT_EQ(Description(2).Text("//SENSOR/@kgffullpath"), Installed("104000124.kgf"));
}

TEST_F(Rescue, FinishesWhateverBecomesOfTheCalibrationAfterTheRelease)
{
    const std::function<void()> faults[] = {
        [&] { device.faults.Refuse(kReqCalibTable); },
        [&] { device.faults.Garble(kCalibTable); },
        [&] { device.faults.Drop(kCalibData, 1); },
        [&] { device.faults.CutLinkIn(kCalibData, 2); },
    };
    for (const auto& cause : faults)
    {
        cause();
        device.journal.Clear();
        ExpectRescueDelivers(device.ExposeFor({}));
        EXPECT_EQ(Status().SessionError(), 0);
        Leave();
    }
}

TEST_F(Rescue, WithoutAnImageSaysSo)
{
    Connect("RESCUE");
    EXPECT_EQ(StartExam(folder, {.kind = "RESCUE"}).Text("//SUBSTATUS/ERROR/MESSAGE"), "Not ready for rescueimage");
    Leave();

    device.ExposeFor({});
    device.faults.Tamper(kLastImage, [](Packet& details) { details.Set("ImageKind", 0); });
    Connect("RESCUE");
    EXPECT_EQ(StartExam(folder, {.kind = "RESCUE"}).SessionError(), QN3E_E_NO_RESCUE_IMAGE);
    EXPECT_EQ(device.journal.Count(kReqRescueImage), 0u);
}

} // namespace
} // namespace omvi::control
