#include "Practice.h"

#include "Common/Host/HostNames.h"
#include "Platform/Encoding.h"
#include "Platform/GlobalBlock.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Tests/Support/Picture.h"

#include "qmfileio.h"

namespace omvi::practice
{
namespace
{

using testing::ContainsRegex;
using testing::StartsWith;

/// With a first-generation sensor that is plugged in and has its file.
struct Take : Practice
{
    Take()
    {
        sensor.InstallFile();
        sensor.device.Plug();
        DeleteFileA(oemFile.c_str());
    }

    DialogDriver StartReadyTake(const host::Request& request = {})
    {
        const DialogDriver dialog = StartTake(kFirstProgram, request);
        WaitUntilReady(dialog, sensor.model);
        return dialog;
    }

    /// In debug mode, a press on the ready indicator reads an image from the sensor into the exam.
    DialogDriver ReadFromTheIndicator()
    {
        Configure("DebugMode", "1");
        DialogDriver dialog = StartReadyTake();
        sensor.device.TakeRequests();
        dialog.Press(kIndicator);
        // The driver sends the settings and then waits for the exposure.
        WaitUntil("the read to begin", [&] {
            return std::ranges::any_of(sensor.device.TakeRequests(), [](const usbsim::Request& request) {
                return request.request == 4 && request.value == 6;
            });
        });
        sensor.Expose();
        WaitUntil("the image in the exam", [&] { return host.Images().size() == 1; });
        return dialog;
    }

    std::string OemSuccess() const { return "fullpath=\"" + oemFile + '"'; }

    std::vector<host::ConstancyCommand> WaitForEndOfTest()
    {
        std::vector<host::ConstancyCommand> commands;
        WaitUntil("the end of the test take", [&] {
            return host.With([&](host::HostState& state) {
                const bool ended =
                    !state.constancyCommands.empty() && state.constancyCommands.back().id == kConstancyEndCommand;
                if (ended)
                    commands = std::exchange(state.constancyCommands, {});
                return ended;
            });
        });
        return commands;
    }

    FirstSensor sensor;
    const std::string oemFile = TempFolder() + "result.tif";
};

struct ImageFile
{
    std::string pageName;
    std::string takeType;
    host::Image image;
};

ImageFile ReadImageFile(const std::string& path)
{
    FIO_ImageRecord record{};
    EXPECT_EQ(FIO_ImportImageFile(path.c_str(), &record, ImagePart::kAll), 0) << path;
    const GlobalBlock header = GlobalBlock::Adopt(record.hHeader);
    const GlobalBlock bits = GlobalBlock::Adopt(record.hBits);
    const GlobalBlock text = GlobalBlock::Adopt(record.hText);
    host::Image image;
    image.pixels = ToBytes(bits.Lock());
    image.properties["AutoCorr"] = record.AutoCorr;
    return {FromOem(record.PageName), record.ClassicTakeType, image};
}

void ExpectRadiograph(const host::Image& image, const std::string& name)
{
    const phantom::Frame pixels = PixelsOf(image);
    SaveGreyPicture(OutputFolder() + name + ".png", pixels.width, pixels.height, AsBytes(pixels.pixels));
    EXPECT_LT(Correlation(pixels, phantom::Radiograph(pixels.width, pixels.height)), -0.9);
}

bool IndicatorIsGreen(const DialogDriver& dialog)
{
    RECT area{};
    GetWindowRect(dialog.Item(kIndicator), &area);
    const HDC screen = GetDC(nullptr);
    const ScopeExit release{[&] { ReleaseDC(nullptr, screen); }};
    return GetPixel(screen, (area.left + area.right) / 2, (area.top + area.bottom) / 2) == RGB(0, 255, 0);
}

TEST_F(Take, TheFirstGenerationPutsOneCorrectedImageIntoTheExam)
{
    Configure("Autopost", "1", "AutoPost");
    Configure("Bright", "7", "AutoPost");
    Configure("ResetTime", "437");
    const DialogDriver dialog = StartReadyTake();
    EXPECT_EQ(dialog.Caption(), "Aufnahmebereitschaft Intraoral Zahn 46");
    EXPECT_FALSE(dialog.IsVisible(kOemLogo));
    EXPECT_THAT(sensor.device.Parameters(), testing::Contains(437));
    WaitUntil("the indicator to be off", [&] { return !IndicatorIsGreen(dialog); });
    WaitUntil("the indicator to be on", [&] { return IndicatorIsGreen(dialog); });
    dialog.Screenshot("ready");
    sensor.Expose();

    host::Image image = FinishWithImage();
    EXPECT_THAT(host.Images(), SizeIs(1));
    EXPECT_TRUE(IsFrom(image, sensor.model));
    ExpectRadiograph(image, "first-generation");
    EXPECT_EQ(image.properties["Kind"], "XI");
    EXPECT_EQ(image.properties["Region"], "46");
    EXPECT_EQ(image.properties["Hardware"], "OMVI");
    EXPECT_THAT(image.properties["Software"], ContainsRegex("^OMVI\\|\\d\\.\\d"));
    EXPECT_THAT(image.properties["WyPostProcessing"], HasSubstr(">7</BRIGHTNESS>"));
    EXPECT_THAT(host.Calls("Application.NotifyImages"), ElementsAre(ElementsAre("1130", "0", "1", "object")));
    EXPECT_THAT(host.Calls("Application.CloseProgram"), ElementsAre(ElementsAre("OMVI USB")));
    EXPECT_FALSE(sensor.device.IsArmed());
}

TEST_F(Take, TheSecondGenerationPutsOneCorrectedImageIntoTheExam)
{
    SecondSensor second{"05000123", 2};
    second.device.Plug();
    host::Image image = TakeImage(kSecondProgram, second);
    EXPECT_THAT(host.Images(), SizeIs(1));
    EXPECT_TRUE(IsFrom(image, second.model));
    ExpectRadiograph(image, "second-generation");
    EXPECT_EQ(image.properties["Hardware"], "OMVI Rozo USB");
    EXPECT_THAT(image.properties["Software"], StartsWith("OMVIDuzu|"));
    EXPECT_FALSE(second.device.IsArmed());
}

TEST_F(Take, DepthAndOrientationFollowTheSettingsAndTheRequest)
{
    Configure("DestImageSize16Bit", "0");
    EXPECT_TRUE(IsFrom(TakeImage(kFirstProgram, sensor, {.region = "16", .orientation = 1}), sensor.model,
                       {.bitDepth = 8, .region = "16", .orientation = 1}));
}

TEST_F(Take, ATemplateTakeFillsTheSelectedWindow)
{
    host.With([](host::HostState& state) {
        state.windows.resize(2);
        state.windows[1].area = {0, 0, 300, 240};
        state.windows[1].kind = "XI";
        state.selectedWindow = 1;
    });
    EXPECT_TRUE(IsFrom(TakeImage(kFirstProgram, sensor, {.verb = "dotemplate"}), sensor.model));
    EXPECT_TRUE(host.With([](host::HostState& state) { return state.windows.size() == 2 && state.windows[1].image; }));
}

TEST_F(Take, TheTestTakesGoToTheConstancyWindow)
{
    const struct
    {
        const char* verb;
        const char* region;
        std::string caption;
        std::string pageName;
    } cases[] = {{"doaccept", "A3", Ansi("Abnahmeprüfung 3"), Ansi("^Abnahmeprüfung 3$")},
                 {"doconst", "C", Ansi("Konstanzprüfung"), Ansi("^Konstanzprüfung \\d")},
                 {"doservice", "S", "Service-Aufnahme", "^Service-Aufnahme \\d"}};
    for (const auto& [verb, region, caption, pageName] : cases)
    {
        const DialogDriver dialog = StartReadyTake({.verb = verb, .region = region});
        EXPECT_EQ(dialog.Caption(), caption);
        dialog.Screenshot(verb);
        sensor.Expose();
        const std::vector<host::ConstancyCommand> commands = WaitForEndOfTest();
        ASSERT_THAT(commands, SizeIs(2));
        const ImageFile file = ReadImageFile(commands[0].path);
        EXPECT_THAT(file.pageName, ContainsRegex(pageName));
        EXPECT_TRUE(IsFrom(file.image, sensor.model, {.region = file.takeType.substr(0, 2)}));
    }
    EXPECT_THAT(host.Images(), IsEmpty());
    EXPECT_THAT(host.Calls("Application.NotifyImages"), IsEmpty());
    EXPECT_EQ(plugin->Release(), 0u);
}

TEST_F(Take, OnlyASuccessfulOemTakeGivesAPath)
{
    const DialogDriver dialog = StartReadyTake({.verb = "DoOem"});
    EXPECT_TRUE(dialog.IsVisible(kOemLogo));
    dialog.Screenshot("oem");
    sensor.Expose();
    EXPECT_THAT(plugin->Result(), HasSubstr(OemSuccess()));
    plugin->Get("Reserved");
    EXPECT_TRUE(IsFrom(ReadImageFile(oemFile).image, sensor.model));

    StartReadyTake({.verb = "dooem"}).Answer(kEndButton);
    EXPECT_THAT(plugin->Result(), HasSubstr("<RESULT errcode=\"1\"/>"));
    EXPECT_FALSE(FileExists(oemFile));

    Configure("OEMfullpath", "C:\\no such folder\\result.tif");
    StartReadyTake({.verb = "dooem"});
    sensor.Expose();
    DialogDriver::WaitFor("Failed to transfer image to OEM partner.").Answer(IDOK);
    EXPECT_THAT(plugin->Result(), HasSubstr("<RESULT errcode=\"-2147467259\"/>"));

    Configure("TakeTimeout", "1");
    StartTake(kFirstProgram, {.verb = "dooem"});
    const DialogDriver box = DialogDriver::WaitFor("automatisch beendet");
    EXPECT_FALSE(sensor.device.IsArmed());
    ScreenshotBoth(box, "time-out");
    box.Answer(IDOK);
    EXPECT_THAT(plugin->Result(), HasSubstr("<RESULT errcode=\"1\"/>"));
    EXPECT_EQ(plugin->Release(), 0u);
}

TEST_F(Take, AnImageNeverGetsThePreviousToothNorAnOverlongOne)
{
    StartReadyTake({.verb = "dooem", .region = "36", .orientation = 1}).Answer(kEndButton);
    plugin->WaitForRun();
    for (const std::string modality : {"", R"(<MODALITY regio="a long region"/>)"})
    {
        plugin->StartWith(R"(<LASTPARAM verb="dooem">)" + modality + "</LASTPARAM>");
        WaitUntilReady(WaitForTakeDialog(), sensor.model);
        sensor.Expose();
        EXPECT_THAT(plugin->Result(), HasSubstr(OemSuccess()));
        const ImageFile file = ReadImageFile(oemFile);
        EXPECT_THAT(file.takeType, Not(StartsWith("36")));
        EXPECT_TRUE(IsFrom(file.image, sensor.model, {.region = "  "}));
    }
}

TEST_F(Take, TheTitleNamesTheToothInThePracticesScheme)
{
    const IniFile scheme{host::kProgramFolder + std::string{"vantiro.ini"}};
    scheme.WriteText("Config", "SchemeUS", "1");
    const ScopeExit restore{[&] { scheme.WriteText("Config", "SchemeUS", "0"); }};
    const struct
    {
        const char* region;
        const char* caption;
    } cases[] = {{"64", "Aufnahmebereitschaft Intraoral Zahn  I"}, {"46", "Aufnahmebereitschaft Intraoral Zahn 30"}};
    for (const auto& [region, caption] : cases)
    {
        const DialogDriver dialog = StartTake(kFirstProgram, {.region = region});
        EXPECT_EQ(dialog.Caption(), caption);
        dialog.Answer(kEndButton);
        FinishExamTake();
    }
}

TEST_F(Take, CallsOfTheHostDuringATakeDoNotDisturbIt)
{
    StartReadyTake();
    EXPECT_THAT(plugin->Get("Reserved"), HasSubstr("<MODALITY"));
    plugin->Start({.verb = "dooem", .region = "11"});
    EXPECT_THAT(plugin->Result(), HasSubstr("errcode=\"-2147467259\""));
    EXPECT_TRUE(sensor.device.IsArmed());

    // The warning shows that the take can still reach the user.
    DeleteFileA(InstalledFile(sensor.model).c_str());
    sensor.Expose();
    DialogDriver::WaitFor(kNoCalibration).Answer(IDOK);
    EXPECT_EQ(FinishWithImage().properties["Region"], "46");
}

TEST_F(Take, VantiroComesToTheFrontAfterwardsWhetherItsWindowIsTheDialogsParentOrNot)
{
    const HWND vantiro = FindWindowA(kMainFrameClass, nullptr);
    const HWND other = FindWindowA(kConstancyFrameClass, nullptr);
    for (const char* useParent : {"1", "0"})
    {
        Configure("UseParentVista", useParent);
        // A window is in front once its thread has activated it.
        SetForegroundWindow(other);
        WaitUntil("the other window in front", [&] { return GetForegroundWindow() == other; });
        StartTake(kFirstProgram).Answer(kEndButton);
        FinishExamTake();
        WaitUntil("VANTIRO in front, with UseParentVista=" + std::string{useParent},
                  [&] { return GetForegroundWindow() == vantiro; });
    }
}

TEST_F(Take, OnlyTheButtonOrTheCloseCommandCancelsIt)
{
    host.With([](host::HostState& state) {
        state.texts = {{{"WyQN3USB", 3000, 1033}, "Ready for exposure"},
                       {{"WyQN3USB", 8, 1033}, "Exit"},
                       {{"WyQN3USB", 1999, 1033}, "tooth"},
                       {{"WyQN3USB", 3035, 1033}, "Waiting"}};
    });
    const DialogDriver dialog = StartTake(kFirstProgram);
    for (const WPARAM key : {VK_ESCAPE, VK_RETURN})
        PostMessageA(dialog.Item(kStatus), WM_KEYDOWN, key, 0);
    dialog.Press(kIndicator);
    dialog.WaitForText("Sensor 03000123: Waiting");
    EXPECT_EQ(dialog.Caption(), "Ready for exposure tooth 46");
    EXPECT_EQ(dialog.Text(kEndButton), "Exit");

    PostMessageA(dialog.Window(), WM_CLOSE, 0, 0);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
    EXPECT_THAT(Log(), HasSubstr("Cause: 'User break'"));
    EXPECT_FALSE(sensor.device.IsArmed());
}

TEST_F(Take, TheIndicatorIsOffWhileTheSensorPrepares)
{
    const DialogDriver dialog = StartReadyTake();
    WaitUntil("the indicator to be on", [&] { return IndicatorIsGreen(dialog); });
    sensor.device.Report({.mode = 1});
    dialog.WaitForText("Sensor 03000123: Initialisierung...");
    dialog.Screenshot("preparing");
    EXPECT_FALSE(IndicatorIsGreen(dialog));
    dialog.Answer(kEndButton);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

TEST_F(Take, AReadThatFailsIsReportedOnceAndEndsIt)
{
    StartReadyTake();
    // The sensor goes on offering the image.
    sensor.device.InjectIntoNextAnswer(usbsim::Fault::FailAnswer);
    sensor.Expose();
    const DialogDriver box = DialogDriver::WaitFor(kReadFailed);
    ScreenshotBoth(box, "read-failed");
    box.Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
    EXPECT_THAT(Log(), HasSubstr("Cause: 'Error'"));
}

TEST_F(Take, AReadThatTheDriverFailsWithAnExceptionNamesTheDriver)
{
    SecondSensor second{"05000123", 2};
    // An image size as in erased flash memory.
    for (const size_t sizeAt : {usbsim::QuellarFlash::kIdentityAt + 38, usbsim::QuellarFlash::kConfigurationAt + 63})
        second.device.WriteFlash(sizeAt, Bytes(4, std::byte{0xFF}));
    second.device.Plug();
    WaitUntilReady(StartTake(kSecondProgram), second.model);
    second.Expose();
    DialogDriver::WaitFor("OLE dispatch exception, Source = QuellarSensorUSB.QuellarSensor.1, message = ").Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

TEST_F(Take, InDebugModeTheIndicatorReadsTheSensorAndTheTakeGoesOn)
{
    const DialogDriver dialog = ReadFromTheIndicator();
    SetWindowTextA(dialog.Item(kStatus), "");
    WaitUntil("a tick after the read", [&] { return !dialog.Text(kStatus).empty(); });

    sensor.Expose();
    EXPECT_THAT(FinishExamTake(), ElementsAre("1130"));
    EXPECT_THAT(host.Images(), SizeIs(2));
}

TEST_F(Take, InDebugModeAnImageReadFromTheIndicatorIsWhatTheHostIsToldWhenTheUserEndsTheTake)
{
    const DialogDriver dialog = ReadFromTheIndicator();
    PostMessageA(dialog.Window(), WM_CLOSE, 0, 0);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1130"));
    EXPECT_THAT(Log(), HasSubstr("Cause: 'User break'"));
}

TEST_F(Take, InDebugModeTheIndicatorReadsTheSensorAndReportsAFailure)
{
    Configure("DebugMode", "1");
    StartReadyTake().Press(kIndicator);
    DialogDriver::WaitFor("(0x80040201)").Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

TEST_F(Take, AnImageThatTheDriverCouldNotCorrectIsNotLost)
{
    Configure("CalibrateBlemish", "1");
    StartReadyTake();
    sensor.Expose();
    ExpectRadiograph(FinishWithImage(), "driver-without-file");
    EXPECT_THAT(Log(), HasSubstr("0x80040203"));
}

TEST_F(Take, AnUnderexposedImageArrivesAfterAWarning)
{
    StartReadyTake();
    sensor.device.Expose(phantom::Expose(sensor.model, phantom::Flat(900, 641, 40)));
    DialogDriver::WaitFor("unterbelichtet").Answer(IDOK);
    FinishWithImage();
}

TEST_F(Take, AnImageThatTheHostRefusesIsReportedAsAnError)
{
    host.Refuse("Window.CreateImage");
    StartReadyTake();
    sensor.Expose();
    DialogDriver::WaitFor("Failed to transfer image to VANTIRO.").Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

TEST_F(Take, TheDemonstrationGivesItsImageWithoutTouchingASensor)
{
    Configure("DemoMode", "1");
    Configure("DemoTakeTimeout", "1");
    StartTake(kFirstProgram).WaitForText("Sensor 03000101: Warte auf Aufnahme...");
    EXPECT_EQ(FinishWithImage().properties["Region"], "46");

    StartTake(kFirstProgram, {.verb = "dooem"});
    EXPECT_THAT(plugin->Result(), HasSubstr(OemSuccess()));
    EXPECT_EQ(ReadImageFile(oemFile).image.pixels, host.Images().at(0).pixels);

    StartTake(kFirstProgram, {.verb = "doconst"});
    DialogDriver::WaitFor("Demomode not available in QmConst.").Answer(IDOK);
    EXPECT_THAT(WaitForEndOfTest(), SizeIs(1));
    EXPECT_THAT(sensor.device.TakeRequests(), IsEmpty());

    // A file in the component folder goes before the installed one.
    WriteWholeFile(host::kFirstGenerationFolder + std::string{"QN3Demo.tif"}, AsBytes(std::string_view{"no image"}));
    StartTake(kFirstProgram);
    DialogDriver::WaitFor("Failed to transfer img to vantiro").Answer(IDOK);
    EXPECT_THAT(FinishExamTake(), ElementsAre("1132"));
}

} // namespace
} // namespace omvi::practice
