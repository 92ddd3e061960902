#include "Practice.h"

#include <random>

namespace omvi::control
{
namespace
{

struct SoftwareUpdate : Practice
{
    Bytes image = Bytes(200'001);

    SoftwareUpdate()
    {
        std::ranges::generate(image, [random = std::mt19937{}]() mutable { return static_cast<std::byte>(random()); });
        WriteWholeFile(folder + "update.sui", image);
        Connect("SWUPDATE");
    }

    static Document Step(const std::string& step)
    {
        return SendInSession("<SWUPDATE><DeviceData><" + step + "/></DeviceData></SWUPDATE>");
    }

    Document Start(const std::string& mode = "Version") const
    {
        return Step("SWUpdateStart sui='" + folder + "update.sui' imagesourceid='SuiFile' swupdatemodeid='" + mode +
                    "'");
    }
};

TEST_F(SoftwareUpdate, ServesExactlyTheFileAndInstallsTheChosenVersion)
{
    EXPECT_EQ(Step("GetSWUpdateState").Error(), QN3E_E_COMMAND);
    const Document started = Start();
    EXPECT_EQ(started.SessionState(), "SW update");
    EXPECT_THAT(started.Texts("//RESULT[@state='OK']/SOFTWAREUPDATEVERSIONS/*/@*"),
                ElementsAre("0", "V2.00", "1", "V1.50"));
    EXPECT_THAT(Step("GetSWUpdateSWVersionDetails swupdateversionid='1'").Texts("//COMPONENT/@value"),
                ElementsAre("RZ1\tV1.00\tV1.50\t1", "FPGA\tV1.00\tV1.50\t1"));

    Step("SWUpdateSelSWVersion swupdateversionid='1'");
    const Document done = WaitForState("SW update");
    EXPECT_THAT(done.Texts("//RESULT[@name='SWUPDATE']//@value"), ElementsAre("", "JobDone", "QN3-MAIN", "100", "100"));
    EXPECT_TRUE(device.UpdateImage() == image);
    EXPECT_EQ(device.GetSettings().software.components[1].version, "V1.50");

    const Document state = Step("GetSWUpdateState");
    EXPECT_EQ(state.Param("swupdatestate"), "JobDone");
    EXPECT_EQ(state.Param("swupdateresult"), "undefined");
    EXPECT_EQ(Step("GetSWUpdateProtocol protocolfile='" + folder + "new\\log.txt'").Text("//RESULT/@state"), "OK");
    EXPECT_EQ(ReadTextFile(folder + "new\\log.txt"), device.UpdateProtocol());
}

TEST_F(SoftwareUpdate, ServesTheLargestBlocksAndAnEmptyOneAtTheEnd)
{
    constexpr uint32_t kLargestBlock = 524288;
    image.resize(2 * kLargestBlock, std::byte{0x5A});
    WriteWholeFile(folder + "update.sui", image);
    device.Change([](Settings& settings) { settings.software.blockSize = kLargestBlock; });
    Start();
    Step("SWUpdateSelSWVersion sui='" + folder + "other.sui'");
    WaitForState("SW update");
    EXPECT_TRUE(device.UpdateImage() == image);
}

TEST_F(SoftwareUpdate, WhoseFileIsGoneGetsNoBlockAndEndsWithTheDevicesError)
{
    device.Change([](Settings& settings) { settings.software.blockTimeout = 200ms; });
    Start();
    DeleteFileA((folder + "update.sui").c_str());
    Step("SWUpdateSelSWVersion");
    EXPECT_EQ(WaitForState("SwUpdate finished").Text("//SwUpdateState/@swupdateresult"), "ErrorExecution");
    Leave();
    EXPECT_EQ(device.journal.Count(kUpdateBlock), 0u);
}

TEST_F(SoftwareUpdate, InExpertModeUpdatesOneComponent)
{
    Start("Auto");
    EXPECT_EQ(Step("SWUpdateMode swupdatemodeid='Expert'").Texts("//COMPONENTS/COMPONENT/@id").size(), 2u);
    EXPECT_THAT(Step("GetSWUpdateDeviceVersions deviceindex='1'").Texts("//SOFTWAREUPDATEVERSION/@value"),
                ElementsAre("V2.00", "V1.50"));
    Step("SWUpdateDeviceUpdate deviceindex='1' swupdateversionid='1'");
    WaitForState("SW update");

    const Software software = device.GetSettings().software;
    EXPECT_EQ(software.components[0].version, "V1.00");
    EXPECT_EQ(software.components[1].version, "V1.50");
}

TEST_F(SoftwareUpdate, InAModeThatTheDeviceDoesNotOfferGetsNoAnswer)
{
    const Document started = Start("expert");
    EXPECT_EQ(started.SessionState(), "SW update");
    EXPECT_EQ(started.Texts("//RESULT/*[COMPONENT or SOFTWAREUPDATEVERSION]").size(), 0u);
    EXPECT_EQ(device.journal.Count(kUpdateMode), 0u);
}

TEST_F(SoftwareUpdate, CanBeRefusedAndIsThenNotTriedAgain)
{
    device.faults.Refuse(kReqUpdate);
    const Document refused = Start();
    EXPECT_EQ(refused.SessionError(), QN3E_E_UPDATE_DENIED);
    EXPECT_EQ(refused.Text("//RESULT/@state"), "FAILED");

    SendInSession("<RESETTOREADY/>");
    EXPECT_EQ(Start().SessionError(), QN3E_E_UPDATE_RUNNING);
}

TEST_F(SoftwareUpdate, CanBeCancelledHalfway)
{
    Start();
    device.faults.HoldBefore(kReqUpdateBlock, 2);
    EXPECT_EQ(Step("SWUpdateSelSWVersion").SessionState(), "SwUpdate in progress");
    device.faults.WaitUntilHeld();

    const Document cancelled = Step("SWUpdateCancel");
    EXPECT_EQ(cancelled.Param("swupdateresult"), "ErrorCancelled");
    EXPECT_EQ(cancelled.SessionState(), "SwUpdate finished");
    EXPECT_EQ(Status().Text("//SwUpdateState/@swupdateresult"), "ErrorCancelled");
    EXPECT_EQ(Step("SWUpdateCancel").Error(), QN3E_E_COMMAND);
}

TEST_F(SoftwareUpdate, BlocksAndTheEndGetThroughWhileAnAnswerIsAwaited)
{
    const auto askForBlock = [&](uint32_t offset, uint32_t length) {
        device.Send(Packet{kReqUpdateBlock}.AddDWord("Offset", offset).AddDWord("Length", length));
    };
    const auto askWhile = [&](size_t nth, const std::function<void()>& meanwhile) {
        const std::jthread deviceSide{[&] {
            device.journal.WaitFor(kReqVersionDetails, nth);
            meanwhile();
        }};
        return Step("GetSWUpdateSWVersionDetails");
    };
    askForBlock(0, 1); // There is no job yet.
    device.RequestBreak(4, 4);
    device.journal.WaitFor(kDeviceBreak);
    Start();
    device.faults.Ignore(kReqVersionDetails);

    const Document answered = askWhile(1, [&] {
        askForBlock(0, 524289);
        askForBlock(199'990, 100);
        device.Send(Packet{kVersionDetails}.AddBytes("SBLOB", "Data", AsBytes(std::string_view{"a\n\0b", 4})));
    });
    EXPECT_THAT(answered.Texts("//COMPONENT/@value"), ElementsAre("a", ""));
    EXPECT_EQ(answered.SessionState(), "SW update");
    EXPECT_EQ(device.journal.WaitFor(kUpdateBlock).Data("Data"), ToBytes(ByteView{image}.last(11)));

    const Document ended = askWhile(2, [&] { device.Send(Packet{kUpdateTerminated}.AddWord("State", 3)); });
    EXPECT_EQ(ended.SessionState(), "SwUpdate finished");
    EXPECT_EQ(Status().Text("//SwUpdateState/@swupdateresult"), "ErrorExecution");
}

} // namespace
} // namespace omvi::control
