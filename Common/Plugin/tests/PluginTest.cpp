#include "Common/Plugin/AutoPostSettings.h"
#include "Common/Plugin/HostVersion.h"
#include "Common/Plugin/PluginFactory.h"
#include "Common/Plugin/Preprocessing.h"
#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/ToothDisplay.h"
#include "Common/Plugin/VersionText.h"
#include "Platform/Com.h"
#include "Platform/IniFile.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Workstation.h"

#include "WyXml.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

/// "NAME=value" for each setting in the document.
std::vector<std::string> AutoPostEntries()
{
    CDOMDocument2Ex document;
    EXPECT_EQ(document.LoadXML(MakeAutoPostXml(host::kComponentFolder)), S_OK);
    std::vector<std::string> entries;
    for (const XmlNode& node : NodesOf(document.selectNodes("/RURAVEVAREZERA/INI/*")))
    {
        std::string value;
        document.GetNodeValueString(node, value);
        entries.push_back(document.GetNodeName(node) + '=' + value);
    }
    return entries;
}

TEST(AutoPostSettings, HoldOnlyWhatIsSwitchedOnAndNotZero)
{
    EXPECT_THAT(AutoPostEntries(), IsEmpty()) << "without the options store";

    host::SimulatedHost host;
    const std::string section = host::kComponentFolder + std::string{"QN3.ini/AutoPost/"};
    host.SetOption(section + "FilterClass", "3");
    host.SetOption(section + "Contrast", "5");
    EXPECT_THAT(AutoPostEntries(), IsEmpty());

    host.SetOption(section + "Autopost", "1");
    EXPECT_THAT(AutoPostEntries(), ElementsAre("FILTERCLASS=3", "CONTRAST=5"));

    host.SetOption(section + "FilterClass2", "2");
    host.SetOption(section + "Bright", "-7");
    EXPECT_THAT(AutoPostEntries(),
                ElementsAre("FILTERCLASS=3", "FILTERCLASS2=2", "WWE=1,7000,0,1000,20", "BRIGHTNESS=-7", "CONTRAST=5"));
}

/// While it lives, no MSXML document can be made in the workstation: its classes are treated as one that is not there.
class WithoutXmlDocuments
{
public:
    WithoutXmlDocuments()
    {
        for (const std::string& key : m_keys)
            EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, kMissingClass, sizeof kMissingClass - 1),
                      ERROR_SUCCESS)
                << key;
    }
    WithoutXmlDocuments(const WithoutXmlDocuments&) = delete;
    ~WithoutXmlDocuments()
    {
        for (const std::string& key : m_keys)
            RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }

private:
    static constexpr char kMissingClass[] = "{6E3A0C52-94B1-4F7D-8A2E-5B0D1C9F4A73}";
    const std::vector<std::string> m_keys = {"CLSID\\" + GuidText(ClassIdOf("Msxml2.DOMDocument.4.0")) + "\\TreatAs",
                                             "CLSID\\" + GuidText(ClassIdOf("Msxml2.DOMDocument.6.0")) + "\\TreatAs"};
};

TEST(AutoPostSettings, TellTheLogOfTheRootAndOfEachSettingThatCouldNotBeWritten)
{
    const ComApartment apartment;
    const CAutoPostSettings settings{.enabled = true, .filterClasses = {3, 0, 0}, .contrast = 5};
    std::vector<std::string> lines;
    const AutoPostXmlLog log = [&](LogLevel level, const char* text) {
        lines.push_back((level == LogLevel::Warning ? "[WARNING] "
                         : level == LogLevel::Error ? "[ERROR] "
                                                    : "[INFO] ") +
                        std::string{text});
    };
    EXPECT_THAT(settings.ToXml(log), testing::HasSubstr(">5</CONTRAST>"));
    EXPECT_THAT(lines, IsEmpty());

    const WithoutXmlDocuments broken;
    EXPECT_EQ(settings.ToXml(log), "");
    EXPECT_THAT(lines, ElementsAre("[ERROR] Couldn't create initial postprocessing XML node.",
                                   "[WARNING] Couldn't create postprocessing XML node.",
                                   "[WARNING] Couldn't create postprocessing XML node."));
}

TEST(HostVersion, IsZeroWithoutAHostAndUnknownWithoutAPoint)
{
    EXPECT_EQ(GetHostVersion().value().major, 0);

    host::SimulatedHost host;
    host.With([](host::HostState& state) { state.version = "1.12"; });
    EXPECT_EQ(GetHostVersion().value().minor, 12);
    host.With([](host::HostState& state) { state.version = "2"; });
    EXPECT_FALSE(GetHostVersion());
}

TEST(CommandLine, ASwitchCountsOnlyAtItsEnd)
{
    EXPECT_EQ(FindRegistrationSwitch("/RegServer"), RegistrationSwitch::RegServer);
    EXPECT_EQ(FindRegistrationSwitch("/quiet -unregserver"), RegistrationSwitch::UnregServer);
    EXPECT_EQ(FindRegistrationSwitch("/RegServer now"), RegistrationSwitch::None);
    EXPECT_EQ(FindRegistrationSwitch("RegServer"), RegistrationSwitch::None);
    EXPECT_TRUE(IsStartedByCom(" -Embedding"));
    EXPECT_FALSE(IsStartedByCom("Embedding"));
}

TEST(VersionText, DropsTrailingZerosAndShortensToDigits)
{
    EXPECT_EQ(LongVersionText({2, 1, 0, 0}), "2.1");
    EXPECT_EQ(LongVersionText({2, 1, 4, 0}), "2.1.4");
    EXPECT_EQ(LongVersionText({2, 1, 0, 7}), "2.1.0.7");
    EXPECT_EQ(ShortVersionText({12, 3, 4, 5}, true), "2.34");
    EXPECT_EQ(ShortVersionText({2, 11, 0, 0}, false), "2.1");
}

TEST(TakeType, HasFourCharactersWhateverTheRequestSays)
{
    EXPECT_EQ(MakeClassicTakeType(PadToTwoChars("A"), "XI"), "A XI");
    EXPECT_EQ(MakeClassicTakeType(PadToTwoChars("123456"), "XI"), "  XI");
    EXPECT_EQ(MakeClassicTakeType("36", "X"), "36??");
    EXPECT_EQ(FormatDisplayText("Test", "A3"), "Test 3");
    EXPECT_EQ(FormatDisplayText("Test", "C "), "Test");
}

TEST(ToothDisplay, KeepsTheUniversalToothThatLooksLikeTheKind)
{
    const std::string folder = ScratchFolder();
    EXPECT_EQ(GetTakeTypeDisplay(folder, "64", "XI"), "64");

    IniFile{folder + "vantiro.ini"}.WriteInt("Config", "SchemeUS", 1);
    EXPECT_EQ(GetTakeTypeDisplay(folder, "64", "XI"), " I");
    EXPECT_EQ(GetTakeTypeDisplay(folder, "48", "XI"), "32");
}

TEST(Calibration, NeedsBothOfItsBits)
{
    for (const char* flag : {"6", "7", "0x0017"})
        EXPECT_TRUE(WasCalibrationApplied(flag)) << flag;
    for (const char* flag : {"", "2", "0x0014"})
        EXPECT_FALSE(WasCalibrationApplied(flag)) << flag;
}

} // namespace
} // namespace omvi
