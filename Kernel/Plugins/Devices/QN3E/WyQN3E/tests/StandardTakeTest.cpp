#include "Practice.h"

#include "Common/DesignArea/DesignArea.h"
#include "Platform/Dialog.h"
#include "Simulators/Host/ImageFrame.h"
#include "Simulators/Phantom/Radiograph.h"

namespace omvi
{
namespace
{

using namespace ethernet;
using StandardTake = Practice;

/// Near 1 when the image is the negative of the teeth, turned like that.
double Likeness(const host::Image& image, int quarterTurns)
{
    return -phantom::Correlation(host::FrameOf(image), phantom::Turned(phantom::Radiograph(480, 320), quarterTurns));
}

TEST_F(StandardTake, WithTwoSensorsPutsTwoCorrectedImagesIntoTheExam)
{
    // The second sensor is so uneven that its teeth are only to be seen with its own calibration.
    AttachedSensor uneven = TestSensor(124);
    for (size_t i = 0; i < uneven.phantom.gains.size(); ++i)
        uneven.phantom.gains[i] = i / 16 % 2 ? phantom::kMinGain : phantom::kMaxGain;
    device->Plug(kSlot2, uneven);
    host->SetOption(kComponentFolder + "QN3.ini/AutoPost/Autopost", "1");
    host->SetOption(kComponentFolder + "QN3.ini/AutoPost/Contrast", "5");

    Start({.region = "46"});
    const DialogDriver dialog = WaitForExposureDialog();
    EXPECT_EQ(dialog.Caption(), "Aufnahmebereitschaft Intraoral Zahn 46");
    EXPECT_FALSE(dialog.IsVisible(IDC_LOGO));
    EXPECT_THAT(WindowText(GetWindow(dialog.Item(CWyDesignArea::kControlId), GW_CHILD)), HasSubstr("Anzeige blinkt"));
    EXPECT_THAT(host->Calls("Application.StatusText"), ElementsAre(ElementsAre("OMVI Rozo Ethernet")));
    const Packet request = device->Expose().request;
    EXPECT_EQ(Outcome(), kImagesCreated);

    EXPECT_EQ(request.Text("PatientLastName"), Ansi("Müller"));
    EXPECT_EQ(request.DateOrTime("BirthDate"), (Triple{12, 8, 1964}));
    EXPECT_EQ(request.Text("CardID"), "P-1042");
    EXPECT_EQ(request.Number("ToothNo"), 46u);
    EXPECT_EQ(request.Number("RecordingMode"), 10u);
    ASSERT_THAT(host->Images(), SizeIs(2));
    for (host::Image image : host->Images())
    {
        EXPECT_GT(Likeness(image, 0), 0.93);
        EXPECT_EQ(image.bitCount, 16);
        EXPECT_EQ(image.properties["Region"] + image.properties["Kind"], "46XI");
        EXPECT_EQ(image.properties["Software"], "OMVIDuzu|1.0|.|.|.|.|0|0");
        EXPECT_THAT(image.properties["Title"], SizeIs(8));
        EXPECT_EQ(XmlView::Parse(image.properties["WyPostProcessing"]).Child("INI/CONTRAST").Content(), "5");
    }
    EXPECT_FALSE(device->HoldsImage());
    EXPECT_EQ(Record().Text("gateway"), "127.0.0.254") << "the record is refreshed after a take";
}

TEST_F(StandardTake, WorksWhenTheExposureFollowsAtOnceAndFollowsTheOptions)
{
    device->Change([](Settings& device) { device.exposeAfter = 0ms; });
    host->SetOption(kComponentFolder + "QN3.ini/WyQN3USB/DestImageSize16Bit", "0");
    host->SetOption(kComponentFolder + "QN3.ini/WyQN3USB/hwbinning", "2");
    host->With([](host::HostState& state) { state.patient->lastName = "O'Neil & <Sons>"; });
    settings.WriteText("CONFIG", "DCPath", containers + "R&D");

    Start({.verb = "no such verb", .region = "too long"});
    // A quarter of the pixels are too few for the dose to be judged.
    WaitUntil("the end of the take", [&] {
        if (const auto warning = DialogDriver::Find("belichtet"))
            warning->Answer(IDOK);
        return !host->Calls("Application.NotifyImages").empty();
    });
    EXPECT_EQ(Outcome(), kImagesCreated);

    EXPECT_EQ(device->LastExposure().request.Text("PatientLastName"), "O'Neil & <Sons>");
    host::Image image = host->Images().at(0);
    EXPECT_EQ(image.width * image.height, 240 * 160);
    EXPECT_EQ(image.bitCount, 8);
    EXPECT_EQ(image.properties["Region"], "  ");
}

TEST_F(StandardTake, CannotBeClosedWhileTheImageComes)
{
    device->Change([](Settings& device) { device.imageBlockWords = 20000; });
    device->faults.HoldBefore(kImageBlock, 5);
    Start({});
    const DialogDriver dialog = WaitForExposureDialog();
    PostMessageA(dialog.Window(), WM_COMMAND, IDOK, 0);
    device->Expose();
    device->faults.WaitUntilHeld();
    dialog.WaitForText("Strahlung erkannt.");
    EXPECT_FALSE(dialog.IsEnabled(IDC_CANCEL_TAKE));
    dialog.Close();
    dialog.Screenshot("take-receiving");

    device->faults.WaitUntilHeld();
    device->faults.Resume();
    EXPECT_EQ(Outcome(), kImagesCreated);
}

TEST_F(StandardTake, WarnsOfAWrongDoseAMissingCalibrationAndADamagedImageButDelivers)
{
    AttachedSensor sensor = TestSensor();
    sensor.calibrationType = AttachedSensor::kDemonstration;
    sensor.scene = phantom::Flat(480, 320, 30);
    device->Plug(kSlot1, sensor);
    device->faults.Tamper(kPartBegin, [](Packet& part) { part.Set("PartImageState", 1); });
    Start({});
    device->Expose();

    Answer("Beim Empfangen der Bilddaten");
    Answer("unterbelichtet");
    Answer("keine gültigen Kalibrierdaten");
    EXPECT_EQ(Outcome(), kImagesCreated);
}

TEST_F(StandardTake, SpeaksTheHostsLanguageAndNeedsNoDesignArea)
{
    const std::string control = "C:\\VANTIRO\\DesignAreaControl.dll";
    ASSERT_TRUE(MoveFileA(control.c_str(), (control + ".away").c_str()));
    const ScopeExit restore{[&] { MoveFileA((control + ".away").c_str(), control.c_str()); }};
    host->With([](host::HostState& state) {
        state.texts[{"WyQN3E", IDS_WAITING_FOR_XRAY, 1033}] = "Waiting for the exposure...";
        state.texts[{"WyQN3E", IDC_CANCEL_TAKE, 1033}] = "&Quit";
    });

    Start({});
    const DialogDriver dialog = DialogDriver::WaitFor("Waiting for the exposure");
    EXPECT_EQ(dialog.Text(IDC_CANCEL_TAKE), "&Quit");
    dialog.Screenshot("take-without-design-area");
    device->Expose();
    EXPECT_EQ(Outcome(), kImagesCreated);
}

TEST_F(StandardTake, RescuesAnImageWithoutToothOrPatientAfterOneQuestion)
{
    device->ExposeFor({.lastName = "", .firstName = "", .birthDate = {0, 0, 0}, .pcName = "", .toothNo = 0});
    Start({.region = "11"});
    Answer("Station: Unbekannt", IDYES);
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_EQ(host->Images().at(0).properties["Region"], "  ");
}

TEST_F(StandardTake, RescuesAnotherPatientsImageOnlyAfterTwoQuestions)
{
    IniFile{"C:\\VANTIRO\\vantiro.ini"}.WriteInt("Config", "SchemeUS", 1);
    device->ExposeFor({.toothNo = 30});

    Start({.region = "11"});
    EXPECT_THAT(Answer("Rescue Zustand", IDNO), HasSubstr("Station: OTHER-PC"));
    EXPECT_EQ(Outcome(), kNoImages);

    Start({.region = "11"});
    Answer("Rescue Zustand", IDYES);
    const std::string question = Answer("stimmen nicht überein", IDNO);
    EXPECT_THAT(question,
                HasSubstr(Ansi("Angemeldet: Müller, Erika, *8/12/1964\nDatensatz: Muster, Erika, *8/12/1964")));
    EXPECT_EQ(Outcome(), kNoImages);
    EXPECT_TRUE(device->HoldsImage());

    Start({.region = "11"});
    Answer("Rescue Zustand", IDYES);
    Answer("stimmen nicht überein", IDYES);
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_EQ(host->Images().at(0).properties["Region"], "46") << "which is tooth 30 in the Universal numbering";
    EXPECT_GT(Likeness(host->Images().at(0), 0), 0.9);
    EXPECT_FALSE(device->HoldsImage());
}

TEST_F(StandardTake, RescuesAnImageWhoseDetailsCannotBeReadAndWarnsOfItsHighDose)
{
    AttachedSensor sensor = TestSensor();
    sensor.scene = phantom::Flat(480, 320, 4000);
    device->Plug(kSlot1, sensor);
    device->ExposeFor({.toothNo = 36});
    device->faults.Garble(kLastImage, 1);

    Start({.region = "11"});
    EXPECT_THAT(Answer("Rescue Zustand", IDYES), HasSubstr("Station: Unbekannt"));
    Answer("überbelichtet");
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_EQ(host->Images().at(0).properties["Region"], "  ");
}

} // namespace
} // namespace omvi
