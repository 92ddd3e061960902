#include "Common/Plugin/AutoPostSettings.h"
#include "Common/Plugin/Preprocessing.h"
#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;

// The text server knows the controls by these ids.
enum Control
{
    kFilter1 = 1000,
    kFilter2 = 1001,
    kFilter3 = 1002,
    kFilter2Label = 1005,
    kAutoPost = 1013,
    kBrightnessSpin = 1014,
    kBrightness = 1015,
    kContrastSpin = 1016,
    kContrast = 1017,
    kSixteenBit = 1018,
    kMarker = 1019,
    kHardware1 = 1022,
    kHardware2 = 1025,
    kSoftware1 = 1028,
    kSoftware3 = 1030,
    kDesignArea = 13002,
};

class SensorSettings : public testing::Test
{
protected:
    SensorSettings()
    {
        host::ClearHostFolders();
        host.emplace();
        CreateFolders(host::kComponentFolder);
    }

    void Start() { m_program = StartProcess(ProgramFolder() + "WyOMVIConf.exe"); }

    DialogDriver Open()
    {
        Start();
        return DialogDriver::WaitForControl(kAutoPost);
    }

    void Finish(const DialogDriver& dialog, int button)
    {
        dialog.Answer(button);
        EXPECT_EQ(WaitForExit(m_program), 0u);
    }

    /// The values of all writes, in order.
    std::string Written()
    {
        std::string values;
        for (const std::vector<std::string>& call : host->Calls("Options.SetNumber"))
            values += call[0].substr(call[0].rfind('/') + 1) + '=' + call[1] + ' ';
        return values;
    }

    /// A finished image of a sensor of type 4.
    Bytes Preprocessed() const
    {
        phantom::Frame raw = phantom::Radiograph(200, 152);
        OwnedTake take;
        EXPECT_EQ(Preprocess({.settingsFile = settings.Path(),
                              .region = "46",
                              .sensorType = 4,
                              .pixels = raw.pixels.data(),
                              .width = raw.width,
                              .height = raw.height},
                             take),
                  PreprocessingOutcome::Done);
        return ToBytes(LockedBlock<>{take.hBits});
    }

    const IniFile settings{std::string{host::kComponentFolder} + "QN3.ini"};
    std::optional<host::SimulatedHost> host;

private:
    Handle m_program;
};

LRESULT Selection(const DialogDriver& dialog, int list)
{
    return SendMessageA(dialog.Item(list), CB_GETCURSEL, 0, 0);
}

void ClickArrow(const DialogDriver& dialog, int spin, bool upper)
{
    const LPARAM place = MAKELPARAM(5, upper ? 3 : 16);
    SendMessageA(dialog.Item(spin), WM_LBUTTONDOWN, MK_LBUTTON, place);
    SendMessageA(dialog.Item(spin), WM_LBUTTONUP, 0, place);
}

TEST_F(SensorSettings, ValuesSurviveReopeningAndReachTheImage)
{
    settings.WriteInt("QN3", "SAVEFLAGS", 0);
    const Bytes unmarked = Preprocessed();
    ASSERT_EQ(Preprocessed(), unmarked);
    DialogDriver dialog = Open();
    EXPECT_TRUE(dialog.IsChecked(kSixteenBit));
    EXPECT_FALSE(dialog.IsEnabled(kFilter1) || dialog.IsEnabled(kContrast));
    for (const int control : {kAutoPost, kSoftware3, kSixteenBit, kMarker})
        dialog.Press(control);
    SendMessageA(dialog.Item(kFilter1), CB_SETCURSEL, 2, 0);
    SendMessageA(dialog.Item(kFilter3), CB_SETCURSEL, 3, 0);
    dialog.Type(kBrightness, "300");
    dialog.Type(kContrast, " -12x");
    Finish(dialog, IDOK);

    EXPECT_EQ(Written(),
              "Autopost=1 ORIENTATIONMARKER_SENSOR4=1 ORIENTATIONMARKER_SENSOR5=2 DestImageSize16Bit=0 "
              "Bright=127 Contrast=-12 FilterClass=2 FilterClass1=0 FilterClass2=3 hwbinning=1 swbinning=3 ");
    EXPECT_THAT(CAutoPostSettings::Load(host::kComponentFolder),
                testing::Optional(testing::FieldsAre(true, ElementsAre(2, 0, 3), -12, 127, testing::_)));
    EXPECT_EQ(settings.ReadInt("WyQN3USB", "swbinning", 0), 3);
    EXPECT_NE(Preprocessed(), unmarked);

    dialog = Open();
    for (const int control : {kAutoPost, kHardware1, kSoftware3, kMarker})
        EXPECT_TRUE(dialog.IsChecked(control)) << control;
    EXPECT_FALSE(dialog.IsChecked(kSixteenBit));
    EXPECT_EQ(dialog.Text(kFilter1) + dialog.Text(kFilter2) + dialog.Text(kFilter3),
              "Scharfzeichnen Rozo Rauschen mindern");
    EXPECT_EQ(dialog.Text(kBrightness) + dialog.Text(kContrast), "127-12");
    EXPECT_TRUE(dialog.IsEnabled(kFilter3) && dialog.IsEnabled(kBrightness) && dialog.IsVisible(kDesignArea));
    dialog.Screenshot("Settings");
    Finish(dialog, IDCANCEL);
}

TEST_F(SensorSettings, TheControlsKeepTheirRulesAndCancelWritesNothing)
{
    const DialogDriver dialog = Open();
    dialog.Press(kAutoPost);

    dialog.Type(kBrightness, "126");
    ClickArrow(dialog, kBrightnessSpin, true);
    ClickArrow(dialog, kBrightnessSpin, true);
    ClickArrow(dialog, kContrastSpin, false);
    EXPECT_EQ(dialog.Text(kBrightness) + ' ' + dialog.Text(kContrast), "127 -1");
    SendMessageA(dialog.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dialog.Item(kContrast)), TRUE);
    dialog.Type(kContrast, "-300");
    dialog.Press(kSoftware3);
    EXPECT_EQ(dialog.Text(kContrast), "-127");

    dialog.Press(kHardware2);
    EXPECT_TRUE(dialog.IsChecked(kSoftware1));
    EXPECT_FALSE(dialog.IsChecked(kSoftware3) || dialog.IsEnabled(kSoftware3));
    dialog.Press(kHardware1);
    EXPECT_TRUE(dialog.IsEnabled(kSoftware3));
    Finish(dialog, IDCANCEL);

    EXPECT_EQ(Written(), "");
}

TEST_F(SensorSettings, ABinningWithoutARadioButtonIsKept)
{
    WriteTextFile(settings.Path(), "[WyQN3USB]\nhwbinning=3\nswbinning=4\n[AutoPost]\nFilterClass1=7\nBright=5\n"
                                   "[QN3]\nORIENTATIONMARKER_SENSOR4=1\n");
    const DialogDriver dialog = Open();
    EXPECT_EQ(Selection(dialog, kFilter2), CB_ERR);
    EXPECT_FALSE(dialog.IsEnabled(kSoftware1));
    Finish(dialog, IDOK);

    EXPECT_EQ(Written(), "Autopost=0 ORIENTATIONMARKER_SENSOR4=0 ORIENTATIONMARKER_SENSOR5=0 DestImageSize16Bit=1 "
                         "Bright=5 Contrast=0 FilterClass=0 FilterClass1=-1 FilterClass2=0 hwbinning=3 swbinning=4 ");
}

TEST_F(SensorSettings, AfterAFailedLoadOkWritesNothing)
{
    host.reset();
    Start();
    DialogDriver::WaitFor("Der Options-Manager konnte nicht geladen werden.").Answer(IDOK);
    const DialogDriver dialog = DialogDriver::WaitForControl(kAutoPost);
    EXPECT_TRUE(dialog.IsChecked(kHardware1) && dialog.IsChecked(kSoftware1));
    EXPECT_EQ(dialog.Text(kBrightness), "");
    EXPECT_EQ(Selection(dialog, kFilter1), CB_ERR);

    host.emplace();
    Finish(dialog, IDOK);

    EXPECT_EQ(Written(), "");
}

TEST_F(SensorSettings, EveryWriteIsTriedAndAFailureIsReportedInTheUsersLanguage)
{
    host->With([](host::HostState& state) {
        for (const auto& [id, text] : {std::pair{102, "Settings"}, {1019, "Marker"}, {1721, "Step"}, {1723, "Unsaved"}})
            state.texts[{"WyOMVIDuzuConf", id, 1033}] = text;
    });
    host->Refuse("Options.SetNumber");
    const DialogDriver dialog = Open();
    EXPECT_EQ(dialog.Caption() + dialog.Text(kMarker) + dialog.Text(kFilter2Label) + dialog.Text(IDCANCEL),
              "SettingsMarkerStep 2Abbrechen");

    dialog.Press(IDOK);
    Finish(DialogDriver::WaitFor("Unsaved"), IDOK);

    EXPECT_EQ(host->Calls("Options.SetNumber").size(), 11u);
}

} // namespace
} // namespace omvi
