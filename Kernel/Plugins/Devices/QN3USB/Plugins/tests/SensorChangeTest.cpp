#include "Practice.h"

namespace omvi::practice
{
namespace
{

using SensorChange = Practice;

TEST_F(SensorChange, ATakeStartsWithoutASensorAndServesTheOneThatIsPluggedInLast)
{
    FirstSensor first;
    FirstSensor second{"03000456", 2};
    first.InstallFile();
    second.InstallFile();

    const DialogDriver dialog = StartTake(kFirstProgram);
    dialog.WaitForText(kNoSensor);
    dialog.Screenshot("no-sensor");
    first.device.Plug();
    WaitUntilReady(dialog, first.model);
    first.device.Unplug();
    dialog.WaitForText(kNoSensor);
    second.device.Plug();
    WaitUntilReady(dialog, second.model);
    second.Expose();
    EXPECT_TRUE(IsFrom(FinishWithImage(), second.model));
}

TEST_F(SensorChange, ASensorThatIsSwappedOnItsCableGetsItsOwnFile)
{
    FirstSensor cable;
    FirstSensor other{"03000456", 2};
    cable.InstallFile();
    other.InstallFile();
    cable.device.Plug();
    const DialogDriver dialog = StartTake(kFirstProgram);
    WaitUntilReady(dialog, cable.model);

    cable.device.ChangeSensor(0);
    dialog.WaitForText(kNoSensor);
    WaitForLog("uninitialized");
    cable.device.ChangeSensor(3000456);
    WaitUntilReady(dialog, other.model);
    cable.device.Expose(phantom::Expose(other.model));
    EXPECT_TRUE(IsFrom(FinishWithImage(), other.model));
}

TEST_F(SensorChange, ASensorThatIsSwappedWhileTheDownloadIsOfferedGetsItsOwnFile)
{
    FirstSensor cable;
    FirstSensor other{"03000456", 2};
    other.InstallFile();
    cable.device.Plug();
    const DialogDriver dialog = StartTake(kFirstProgram);
    const DialogDriver question = DialogDriver::WaitFor(kDownloadQuestion);
    cable.device.ChangeSensor(3000456);
    question.Answer(IDNO);
    WaitUntilReady(dialog, other.model);
    cable.device.Expose(phantom::Expose(other.model));
    EXPECT_TRUE(IsFrom(FinishWithImage(), other.model));
}

TEST_F(SensorChange, ASensorThatIsSwappedAndExposedWhileABoxIsOpenGetsItsOwnFile)
{
    FirstSensor cable;
    FirstSensor other{"03000456", 2};
    FirstSensor stranger{"03000789", 3};
    cable.InstallFile();
    other.InstallFile();
    cable.device.Plug();
    WaitUntilReady(StartTake(kFirstProgram), cable.model);

    stranger.device.Plug();
    const DialogDriver question = DialogDriver::WaitFor(kDownloadQuestion);
    cable.device.ChangeSensor(3000456);
    cable.device.Expose(phantom::Expose(other.model));
    cable.device.WaitForPendingStatusWait();
    question.Answer(IDNO);
    EXPECT_TRUE(IsFrom(FinishWithImage(), other.model));
}

TEST_F(SensorChange, SecondGenerationSensorsThatAreSwappedOnOnePortGetTheirOwnFiles)
{
    std::optional<SecondSensor> sensor{"05000123"};
    sensor->device.Plug();
    const DialogDriver dialog = StartTake(kSecondProgram);
    WaitUntilReady(dialog, sensor->model);
    sensor.emplace("05000456");
    dialog.WaitForText(kNoSensor);
    sensor->device.Plug();
    WaitUntilReady(dialog, sensor->model);
    sensor->Expose();
    EXPECT_TRUE(IsFrom(FinishWithImage(), sensor->model));
}

TEST_F(SensorChange, UnpluggingWhileTheDownloadIsOfferedEndsTheTakeWithAnError)
{
    FirstSensor sensor;
    sensor.device.Plug();
    StartTake(kFirstProgram);
    const DialogDriver question = DialogDriver::WaitFor(kDownloadQuestion);
    sensor.device.Unplug();
    WaitForLog("Device is disconnected...");
    question.Answer(IDNO);
    DialogDriver::WaitFor(kInitFailed).Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

TEST_F(SensorChange, UnpluggingWhileAWarningIsOpenDoesNotCostTheImage)
{
    FirstSensor sensor;
    sensor.device.Plug();
    const DialogDriver dialog = StartTake(kFirstProgram);
    DialogDriver::WaitFor(kDownloadQuestion).Answer(IDNO);
    WaitUntilReady(dialog, sensor.model);
    sensor.Expose();
    const DialogDriver warning = DialogDriver::WaitFor(kNoCalibration);
    warning.Screenshot("no-calibration");
    sensor.device.Unplug();
    WaitForLog("Device is disconnected...");
    warning.Answer(IDOK);
    EXPECT_TRUE(IsFrom(FinishWithImage(), sensor.model, {.calibrated = false}));
}

TEST_F(SensorChange, UnpluggingOneSensorDoesNotCostTheImageThatAnotherHasJustTaken)
{
    FirstSensor staying;
    FirstSensor leaving{"03000456", 2};
    staying.InstallFile();
    staying.device.Plug();
    const DialogDriver dialog = StartTake(kFirstProgram);
    WaitUntilReady(dialog, staying.model);
    leaving.device.Plug();
    DialogDriver::WaitFor(kDownloadQuestion).Answer(IDNO);
    WaitUntilReady(dialog, leaving.model);

    leaving.Expose();
    const DialogDriver warning = DialogDriver::WaitFor(kNoCalibration);
    staying.Expose();
    staying.device.WaitForPendingStatusWait();
    leaving.device.Unplug();
    WaitForLog("Device is disconnected...");
    warning.Answer(IDOK);
    EXPECT_TRUE(IsFrom(FinishWithImage(), staying.model));
    EXPECT_THAT(host.Images(), SizeIs(2));
}

/// Two sensors that hold an image each by the time the take loop next looks.
struct TwoSensors : Practice
{
    void ExposeBoth(FirstSensor* unreadable = nullptr)
    {
        for (FirstSensor* sensor : {&first, &second})
        {
            sensor->InstallFile();
            sensor->device.Plug();
        }
        const DialogDriver dialog = StartTake(kFirstProgram);
        WaitUntilReady(dialog, first.model);
        WaitUntilReady(dialog, second.model);
        dialog.Screenshot("two-sensors");

        // The question about a third sensor holds the loop up.
        stranger.device.Plug();
        const DialogDriver question = DialogDriver::WaitFor(kDownloadQuestion);
        if (unreadable)
            unreadable->device.InjectIntoNextAnswer(usbsim::Fault::FailAnswer);
        for (FirstSensor* sensor : {&first, &second})
        {
            sensor->Expose();
            sensor->device.WaitForPendingStatusWait();
        }
        // Not even the user can end a take while an image waits.
        PostMessageA(dialog.Window(), WM_CLOSE, 0, 0);
        question.Answer(IDNO);
    }

    FirstSensor first;
    FirstSensor second{"03000456", 2};
    FirstSensor stranger{"03000789", 3};
};

TEST_F(TwoSensors, EachImageIsCorrectedWithItsOwnFileAndTheHostIsToldOnce)
{
    ExposeBoth();
    EXPECT_TRUE(IsFrom(FinishWithImage(), second.model));
    ASSERT_THAT(host.Images(), SizeIs(2));
    EXPECT_TRUE(IsFrom(host.Images()[0], first.model));
}

TEST_F(TwoSensors, AFailedReadOfTheFirstDoesNotCostTheSecondsImage)
{
    ExposeBoth(&first);
    DialogDriver::WaitFor(kReadFailed).Answer(IDOK);
    EXPECT_TRUE(IsFrom(FinishWithImage(), second.model));
}

TEST_F(TwoSensors, AFailedReadOfTheSecondDoesNotHideTheFirstsImageFromTheHost)
{
    ExposeBoth(&second);
    DialogDriver::WaitFor(kReadFailed).Answer(IDOK);
    EXPECT_TRUE(IsFrom(FinishWithImage(), first.model));
}

} // namespace
} // namespace omvi::practice
