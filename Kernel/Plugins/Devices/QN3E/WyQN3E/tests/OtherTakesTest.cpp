#include "Practice.h"

#include "Platform/Path.h"

namespace omvi
{
namespace
{

using namespace ethernet;

class OtherTakes : public Practice
{
protected:
    /// Waits until the constancy-test window is told of the end. Returns the files that it was given before.
    std::vector<std::string> FilesForConstancyTest()
    {
        const auto commands = [&] {
            return host->With([](host::HostState& state) { return state.constancyCommands; });
        };
        WaitUntil("the end of the verb", [&] { return !commands().empty() && commands().back().id == 2635; });
        std::vector<std::string> files;
        for (const host::ConstancyCommand& command : commands())
            if (command.id == 2634)
                files.push_back(command.path);
        host->With([](host::HostState& state) { state.constancyCommands.clear(); });
        return files;
    }

    static std::string TiffInfo(const std::string& file)
    {
        return RunShell("tiffinfo " + FileNameOf(file), FolderOf(file)).output;
    }
};

TEST_F(OtherTakes, OemWritesItsFileAndNeverLeavesThePreviousPatients)
{
    const std::string file = containers + "oem.tif";
    settings.WriteText("WyQN3USB", "OEMfullpath", file);
    Start({.verb = "dooem", .patient = {.lastName = "Extern"}});
    const DialogDriver dialog = WaitForExposureDialog();
    EXPECT_TRUE(dialog.IsVisible(IDC_LOGO));
    dialog.Screenshot("take-oem");
    EXPECT_EQ(device->Expose().request.Text("PatientLastName"), "Extern");
    EXPECT_EQ(Plugin().WaitForRun(), S_OK);
    EXPECT_EQ(Result().Text("errcode"), "0x00000000");
    EXPECT_EQ(Result().Text("fullpath"), file);
    EXPECT_THAT(TiffInfo(file), AllOf(HasSubstr("Image Width: 480 Image Length: 320"), HasSubstr("OMVIDuzuOEM")));

    Start({.verb = "dooem"});
    WaitForExposureDialog().Close();
    EXPECT_EQ(Result().Text("errcode"), "0x00000001");
    EXPECT_FALSE(FileExists(file));
    EndPlugin();
    EXPECT_THAT(host->Images(), IsEmpty());
    EXPECT_THAT(host->Calls("Application.CloseProgram"), IsEmpty());
}

TEST_F(OtherTakes, OemFailsWhenItsFileCannotBeWritten)
{
    settings.WriteText("WyQN3USB", "OEMfullpath", containers + "missing\\oem.tif");
    Start({.verb = "dooem"});
    device->Expose();
    Answer("nicht übergeben werden");
    Answer("Das Ergebnis der Aufnahme");
    EXPECT_EQ(Plugin().WaitForRun(), S_FALSE);
}

TEST_F(OtherTakes, ATemplateTakeFillsTheSelectedWindow)
{
    host->With([](host::HostState& state) {
        state.windows.push_back({.area = {0, 0, 600, 500}, .kind = "XI"});
        state.selectedWindow = 0;
    });
    Start({.verb = "DoTemplate"});
    device->Expose();
    EXPECT_EQ(Outcome(), kImagesCreated);
    EXPECT_THAT(host->Images(), SizeIs(1));
    EXPECT_THAT(host->Calls("Exam.CreateImageWindow"), IsEmpty());
}

TEST_F(OtherTakes, AcceptanceAndConstancyImagesGoToTheConstancyWindow)
{
    const struct
    {
        const char *verb, *region, *caption, *file, *pageName;
        unsigned recordingMode;
    } tests[] = {{"doaccept", "A3", "Abnahmeprüfung 3", "acceptance1.tif", "fung3", 34},
                 {"doconst", "C", "Konstanzprüfung", "stability1.tif", "Konstanzpr", 35}};
    for (const auto& test : tests)
    {
        Start({.verb = test.verb, .region = test.region});
        EXPECT_EQ(WaitForExposureDialog().Caption(), Ansi(test.caption));
        EXPECT_EQ(device->Expose().request.Number("RecordingMode"), test.recordingMode);
        const std::vector<std::string> files = FilesForConstancyTest();
        ASSERT_THAT(files, ElementsAre(testing::EndsWith(test.file)));
        EXPECT_THAT(TiffInfo(files[0]), AllOf(HasSubstr("Bits/Sample: 16"), HasSubstr(test.pageName)));
        EXPECT_EQ(Result().Text("errcode"), "0x00000000");
    }
    EXPECT_THAT(host->Images(), IsEmpty());
}

TEST_F(OtherTakes, TheServiceDialogRunsTakesWithAndWithoutRadiation)
{
    Start({.verb = "doservice", .region = "S", .windowRect = {40, 60, 1200, 900}});
    const DialogDriver service = DialogDriver::WaitForControl(IDC_START_TAKE);
    RECT place{};
    GetWindowRect(service.Window(), &place);
    EXPECT_EQ(std::pair(place.right, place.top), std::pair(1200L, 60L));
    service.Screenshot("service");

    service.Press(IDC_START_TAKE);
    WaitForExposureDialog();
    EXPECT_FALSE(service.IsEnabled(IDC_CLOSE_SERVICE) || service.IsEnabled(IDC_START_TAKE));
    EXPECT_EQ(device->Expose().request.Number("RecordingMode"), 40u);
    WaitUntil("the end of the take", [&] { return service.IsEnabled(IDC_START_TAKE); });

    service.Press(IDC_KIND_FPGA1);
    EXPECT_TRUE(service.IsChecked(IDC_BINNING_2X2));
    EXPECT_FALSE(service.IsEnabled(IDC_BINNING_1X1));
    service.Press(IDC_START_TAKE);
    const Packet selfTest = device->journal.WaitFor(kReqServiceImage, 2);
    EXPECT_EQ(selfTest.Number("RecordingMode"), 36u);
    EXPECT_EQ(selfTest.Number("Binning"), 2u);

    service.Answer(IDC_CLOSE_SERVICE);
    const std::vector<std::string> files = FilesForConstancyTest();
    ASSERT_THAT(files, SizeIs(2));
    EXPECT_THAT(TiffInfo(files[1]), HasSubstr("Bits/Sample: 8"));
}

TEST_F(OtherTakes, TheServiceDialogIsCentredWhenTheHostGivesNoWindow)
{
    // Put at an empty rectangle, its right edge would lie on the screen's left edge.
    Start({.verb = "doservice", .region = "S"});
    const DialogDriver service = DialogDriver::WaitForControl(IDC_START_TAKE);
    RECT place{};
    GetWindowRect(service.Window(), &place);
    MONITORINFO monitor{.cbSize = sizeof monitor};
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(service.Window(), MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_NEAR(place.left + place.right, monitor.rcWork.left + monitor.rcWork.right, 1);
    EXPECT_NEAR(place.top + place.bottom, monitor.rcWork.top + monitor.rcWork.bottom, 1);
    service.Answer(IDC_CLOSE_SERVICE);
}

TEST_F(OtherTakes, TheSimulationNeedsNoDevice)
{
    device.reset();
    settings.WriteInt("CONFIG", "Simulation", 1);

    Start({.verb = "doconst", .region = "C"});
    EXPECT_THAT(TiffInfo(FilesForConstancyTest().at(0)), HasSubstr("Image Width: 400 Image Length: 200"));
    Start({.verb = "doservice"});
    EXPECT_THAT(FilesForConstancyTest(), IsEmpty());
    EXPECT_EQ(Result().Text("errcode"), "0x80004001");

    Start({});
    DialogDriver::WaitFor("Simulated image").Answer(IDC_CANCEL_TAKE);
    EXPECT_EQ(Outcome(), kNoImages);

    Start({.region = "21"});
    DialogDriver::WaitFor("Simulated image").Screenshot("take-simulated");
    EXPECT_EQ(Outcome(), kImagesCreated);
    host::Image image = host->Images().at(0);
    EXPECT_EQ(std::tuple(image.width, image.height, image.bitCount), std::tuple(200, 400, 16));
    EXPECT_EQ(image.properties["Region"] + image.properties["Kind"] + image.properties["Make"], "21XIKorvel");
}

TEST_F(OtherTakes, TheSimulationNeedsAnExam)
{
    settings.WriteInt("CONFIG", "Simulation", 1);
    host->With([](host::HostState& state) { state.examIsOpen = false; });
    Start({});
    EXPECT_THAT(Answer("simulierte Aufnahme"), HasSubstr("- Details: Could not get active VANTIRO exam."));
    EXPECT_EQ(Outcome(), kNoImages);
}

} // namespace
} // namespace omvi
