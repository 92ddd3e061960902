#include "Practice.h"

#include "Simulators/Phantom/SensorFile.h"
#include "Simulators/UpdateServer/RealFtpServer.h"
#include "Simulators/UpdateServer/ScriptedFtpServer.h"

namespace omvi::practice
{
namespace
{

struct Download : Practice
{
    Download() { sensor.device.Plug(); }

    /// What the update server offers for the sensor.
    update::Files Offer(const phantom::Sensor& madeFor) const
    {
        return {{update::SensorFilePath(sensor.model.serial), phantom::SensorFile(madeFor)}};
    }

    DialogDriver StartAndAgree(uint16_t port)
    {
        update::DirectDownloadsTo(port);
        const DialogDriver dialog = StartTake(kFirstProgram);
        DialogDriver::WaitFor(kDownloadQuestion).Answer(IDYES);
        return dialog;
    }

    void ExpectImage(const DialogDriver& dialog, bool calibrated)
    {
        WaitUntilReady(dialog, sensor.model);
        sensor.Expose();
        if (!calibrated)
            DialogDriver::WaitFor(kNoCalibration).Answer(IDOK);
        EXPECT_TRUE(IsFrom(FinishWithImage(), sensor.model, {.calibrated = calibrated}));
    }

    void ExpectTakeWithoutFile(update::DataFault fault)
    {
        const update::ScriptedFtpServer server{{.files = Offer(sensor.model), .fileFault = fault}};
        const DialogDriver dialog = StartAndAgree(server.Port());
        DialogDriver::WaitFor("Error during FTP transmission.").Answer(IDOK);
        ExpectImage(dialog, false);
        EXPECT_THAT(host.Calls("SensorManager.InstallSensorFile"), IsEmpty());
    }

    FirstSensor sensor;
    const phantom::Sensor stranger = phantom::MakeSensor(900, 641, "03000456");
};

TEST_F(Download, AMissingFileIsDownloadedAndInstalledOnce)
{
    const update::RealFtpServer server{Offer(sensor.model)};
    update::DirectDownloadsTo(server.Port());
    const DialogDriver dialog = StartTake(kFirstProgram);
    const DialogDriver question = DialogDriver::WaitFor(kDownloadQuestion);
    ScreenshotBoth(question, "download-question");
    question.Answer(IDYES);
    ExpectImage(dialog, true);
    EXPECT_EQ(ReadWholeFile(InstalledFile(sensor.model)), phantom::SensorFile(sensor.model));

    const size_t commands = server.Commands().size();
    EXPECT_TRUE(IsFrom(TakeImage(kFirstProgram, sensor), sensor.model));
    EXPECT_THAT(server.Commands(), SizeIs(commands));
}

TEST_F(Download, AnotherSensorsFileIsReplacedEvenByAServerThatSplitsItsReplies)
{
    WriteWholeFile(InstalledFile(sensor.model), phantom::SensorFile(stranger));
    const update::ScriptedFtpServer server{{.files = Offer(sensor.model), .splitsReplies = true}};
    ExpectImage(StartAndAgree(server.Port()), true);
}

TEST_F(Download, AnotherSensorsFileIsNeverUsedWhetherInstalledOrDownloaded)
{
    WriteWholeFile(InstalledFile(sensor.model), phantom::SensorFile(stranger));
    const DialogDriver dialog = StartTake(kFirstProgram);
    DialogDriver::WaitFor(kDownloadQuestion).Answer(IDNO);
    ExpectImage(dialog, false);

    const update::ScriptedFtpServer server{{.files = Offer(stranger)}};
    ExpectImage(StartAndAgree(server.Port()), false);
}

TEST_F(Download, AFileThatCannotBeInstalledIsAWarning)
{
    host.Refuse("SensorManager.InstallSensorFile");
    const update::ScriptedFtpServer server{{.files = Offer(sensor.model)}};
    const DialogDriver dialog = StartAndAgree(server.Port());
    DialogDriver::WaitFor("konnten nicht installiert werden").Answer(IDOK);
    ExpectImage(dialog, false);
}

TEST_F(Download, TheTakeWorksAfterAServerThatNeverConnectsBack)
{
    ExpectTakeWithoutFile(update::DataFault::NeverConnects);
}

TEST_F(Download, TheTakeWorksAfterAServerThatStalls)
{
    ExpectTakeWithoutFile(update::DataFault::Stalls);
}

TEST_F(Download, TheTakeWorksAfterDataFromAForeignAddress)
{
    ExpectTakeWithoutFile(update::DataFault::ForeignSender);
}

struct Flash : Practice
{
    explicit Flash(const host::Setup& setup = {}) : Practice{setup} {}

    bool WasRead()
    {
        return std::ranges::any_of(sensor.device.TakeRequests(), [](const usbsim::Request& request) {
            return request.request == 4 && request.value == 101;
        });
    }

    void ExpectImageWithoutCalibration(const DialogDriver& dialog)
    {
        WaitUntilReady(dialog, sensor.model);
        sensor.Expose();
        DialogDriver::WaitFor(kNoCalibration).Answer(IDOK);
        EXPECT_TRUE(IsFrom(FinishWithImage(), sensor.model, {.calibrated = false}));
        EXPECT_THAT(Log(), HasSubstr("[WARNING] Failed to install calibration data."));
        EXPECT_THAT(FindFiles(TempFolder() + "?05*.kgf"), IsEmpty());
    }

    SecondSensor sensor;
};

TEST_F(Flash, IsReadOnceForBothBinningsAndAgainAfterANewTestOfTheSensor)
{
    sensor.device.Plug();
    EXPECT_TRUE(IsFrom(TakeImage(kSecondProgram, sensor), sensor.model));
    EXPECT_TRUE(WasRead());
    EXPECT_THAT(FindFiles(TempFolder() + "?05*.kgf"), IsEmpty());

    Configure("hwbinning", "2");
    EXPECT_TRUE(IsFrom(TakeImage(kSecondProgram, sensor), sensor.model, {.binning = 2}));
    EXPECT_FALSE(WasRead());
    EXPECT_THAT(host.Calls("SensorManager.InstallSensorFile"), SizeIs(2));

    constexpr size_t kTestCountAt = usbsim::QuellarFlash::kUsageAt + 6;
    sensor.device.WriteFlash(kTestCountAt, Bytes{std::byte{4}});
    EXPECT_TRUE(IsFrom(TakeImage(kSecondProgram, sensor), sensor.model, {.binning = 2}));
    EXPECT_TRUE(WasRead());
}

TEST_F(Flash, ADamagedImageInstallsNothingAndTheTakeGoesOn)
{
    Configure("CALIB", "1");
    sensor.device.SetCalibrationImage(Bytes(64));
    sensor.device.Plug();
    const DialogDriver dialog = StartTake(kSecondProgram);
    DialogDriver::WaitFor("reading calib information from sensor '05000123'").Answer(IDOK);
    ExpectImageWithoutCalibration(dialog);
    EXPECT_THAT(host.Calls("SensorManager.InstallSensorFile"), IsEmpty());
}

TEST_F(Flash, ARefusedInstallIsTriedForBothBinningsAndTheTakeGoesOn)
{
    host.Refuse("SensorManager.InstallSensorFile");
    sensor.device.Plug();
    ExpectImageWithoutCalibration(StartTake(kSecondProgram));
    EXPECT_THAT(host.Calls("SensorManager.InstallSensorFile"), SizeIs(2));
}

struct FlashWithoutSensorManager : Flash
{
    FlashWithoutSensorManager() : Flash{{.sensorManager = false}} {}
};

TEST_F(FlashWithoutSensorManager, InstallsNothingAndTheTakeGoesOn)
{
    sensor.device.Plug();
    ExpectImageWithoutCalibration(StartTake(kSecondProgram));
    EXPECT_THAT(Log(), HasSubstr("Sensor manager connect returned with error"));
    EXPECT_FALSE(WasRead());
}

TEST_F(Flash, ASensorWithAnUnsoundSerialIsNeverArmed)
{
    SecondSensor unsound{"0\\..\\123", 2};
    unsound.device.Plug();
    StartTake(kSecondProgram);
    const DialogDriver box = DialogDriver::WaitFor(kInitFailed);
    EXPECT_FALSE(unsound.device.IsArmed());
    box.Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

} // namespace
} // namespace omvi::practice
