#include "Bridge.h"

#include "Platform/File.h"
#include "Tests/Support/DebuggerOutput.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Workstation.h"

#include <future>

#include <dlgs.h>

namespace omvi
{
namespace
{

TEST_F(Bridge, ServesVersion1AndKeepsTheLastErrorThroughSuccesses)
{
    int supported = 0;
    EXPECT_EQ(BRIDGE(GetLastError)(), 0);
    EXPECT_EQ(Code(BRIDGE(CheckVersion)(2, &supported)), 39);
    EXPECT_EQ(supported, 1);
    EXPECT_TRUE(BRIDGE(CheckVersion)(1, nullptr));
    EXPECT_EQ(BRIDGE(GetLastError)(), 39);
}

TEST_F(Bridge, TracesEachCallAndEachFailure)
{
    const DebuggerOutput output;
    BRIDGE(SetType)(5);
    BRIDGE(CheckVersion)(2, nullptr);
    BRIDGE(GetAssure8Bit)(nullptr);
    BRIDGE(GetLastError)();
    EXPECT_EQ(output.Text(), "HXLINK_SetType  Begin =>>"
                             "SetLastError() HXLINK_SetType: Unknown type  Begin =>>"
                             "SetLastError() HXLINK_SetType: Unknown type  =>> End"
                             "HXLINK_SetType  =>> End returns 0"
                             "HXLINK_CheckVersion  Begin =>>"
                             "SetLastError() HXLINK_CheckVersion  Begin =>>"
                             "SetLastError() HXLINK_CheckVersion  =>> End"
                             "HXLINK_CheckVersion  =>> End"
                             "HXLINK_GetAssure8Bit  Begin =>>"
                             "HXLINK_GetAssure8Bit  =>> End returns 0"
                             "HXLINK_GetLastError  Begin =>>"
                             "HXLINK_GetLastError  =>> End returns 2");
}

TEST_F(Bridge, TakesOnlyFdiToothNumbersAndStoresThemAsWritten)
{
    for (const char* regio : {"18", "55", "85", "11 ", " 11"})
    {
        EXPECT_TRUE(BRIDGE(SetRegio)(regio)) << regio;
        EXPECT_EQ(TextFrom(BRIDGE(GetRegio)), regio);
    }
    for (const char* regio : {"19", "20", "49", "56", "86", "91", "8", "-11", "111", "x", " "})
        EXPECT_EQ(Code(BRIDGE(SetRegio)(regio)), 2) << regio;
    EXPECT_EQ(TextFrom(BRIDGE(GetRegio)), " 11");
    EXPECT_TRUE(BRIDGE(SetRegio)(nullptr));
    EXPECT_EQ(TextFrom(BRIDGE(GetRegio)), "  ");
}

TEST_F(Bridge, ChecksThePatient)
{
    const auto set = [this](size_t name, size_t firstName, size_t id, int year, int month) {
        return Code(BRIDGE(SetPatient)(std::string(name, 'n').c_str(), std::string(firstName, 'f').c_str(), year, month,
                                       28, std::string(id, 'i').c_str()));
    };
    EXPECT_EQ(set(1, 1, 1, 1970, 2), 2) << "not initialized";
    ASSERT_TRUE(BRIDGE(Initialize)(kClient));
    EXPECT_EQ(set(32, 32, 21, 1880, 2), 0);
    EXPECT_EQ(set(33, 32, 21, 1970, 2), 36);
    EXPECT_EQ(set(32, 33, 21, 1970, 2), 36);
    EXPECT_EQ(set(32, 32, 22, 1970, 2), 36);
    EXPECT_EQ(set(1, 1, 1, 1879, 2), 2);
    EXPECT_EQ(set(1, 1, 1, 1970, 258), 2);
}

TEST_F(Bridge, KeepsItsValuesWhenACallFails)
{
    EXPECT_TRUE(BRIDGE(SetType)(4));
    EXPECT_EQ(Code(BRIDGE(SetType)(0)), 2);
    EXPECT_EQ(NumberFrom(BRIDGE(GetType)), 4);

    EXPECT_TRUE(BRIDGE(SetDoc)("Dr. Eisenbar"));
    EXPECT_EQ(Code(BRIDGE(SetDoc)("Dr. Eisenbart")), 36);
    EXPECT_EQ(TextFrom(BRIDGE(GetDoc)), "Dr. Eisenbar");

    for (const auto setter : {BRIDGE(SetXRayTime), BRIDGE(SetTubeVoltage), BRIDGE(SetTubeCurrent)})
        EXPECT_EQ(Code(setter(1)), 35);
    for (const auto getter : {BRIDGE(GetXRayTime), BRIDGE(GetTubeVoltage), BRIDGE(GetTubeCurrent)})
    {
        EXPECT_EQ(NumberFrom(getter), -37);
        EXPECT_EQ(Code(getter(nullptr)), 2);
    }
}

TEST_F(Bridge, FillsABufferOnlyIfTheTextFitsWithItsNul)
{
    EXPECT_EQ(NumberFrom(BRIDGE(GetAutoPostProcessingDataLen)), 1);
    BRIDGE(SetPath)("D:");
    BRIDGE(SetDoc)("Doc");
    BRIDGE(SetRegio)("11 ");
    BRIDGE(SetAutoPostProcessingData)("abc");
    for (const auto getter : {BRIDGE(GetPath), BRIDGE(GetDoc), BRIDGE(GetRegio), BRIDGE(GetAutoPostProcessingData)})
    {
        char text[] = "?????";
        EXPECT_EQ(Code(getter(text, 3)), 36);
        EXPECT_EQ(Code(getter(text, -1)), 36);
        EXPECT_EQ(Code(getter(nullptr, 4)), 2);
        EXPECT_STREQ(text, "?????");
        EXPECT_TRUE(getter(text, 4));
        EXPECT_EQ(std::string_view(text + 3, 2), std::string_view("\0?", 2));
    }
}

TEST_F(Bridge, RemembersTheFolderThatTheUserConfirms)
{
    constexpr int kFolder = 1000;
    constexpr int kBrowse = 1001;
    const auto configure = [this] {
        return std::async(std::launch::async,
                          [this] { return BRIDGE(Configure)(acquisition::MakeParentWindow().Get()); });
    };
    const acquisition::Installation other;

    auto cancelled = configure();
    DialogDriver dialog = DialogDriver::WaitFor("VANTIRO configuration");
    EXPECT_EQ(dialog.Text(kFolder), host.Folder());
    dialog.Screenshot("configuration");
    dialog.Type(kFolder, "C:\\elsewhere");
    dialog.Answer(IDCANCEL);
    EXPECT_TRUE(cancelled.get());
    EXPECT_EQ(TextFrom(BRIDGE(GetPath)), host.Folder());

    auto confirmed = configure();
    dialog = DialogDriver::WaitFor("VANTIRO configuration");
    dialog.Press(kBrowse);
    const DialogDriver chooser = DialogDriver::WaitForControl(cmb1);
    chooser.Type(GetDlgItem(chooser.Window(), cmb13) ? cmb13 : edt1, other.Folder() + "vantiro.exe");
    chooser.Answer(IDOK);
    dialog.WaitForText(other.Folder());
    dialog.Answer(IDOK);
    EXPECT_TRUE(confirmed.get());

    const std::string settings = ProgramFolder() + "hxlink.ini";
    const std::string saved = ReadTextFile(settings);
    ASSERT_TRUE(DeleteFileA(settings.c_str()) && CreateFolders(settings));
    auto unwritable = configure();
    dialog = DialogDriver::WaitFor("VANTIRO configuration");
    dialog.Type(kFolder, "C:\\elsewhere");
    dialog.Answer(IDOK);
    EXPECT_EQ(Code(unwritable.get()), 6);
    EXPECT_EQ(TextFrom(BRIDGE(GetPath)), other.Folder());
    DeleteFolder(settings);
    WriteTextFile(settings, saved);

    BRIDGE(SetPath)("C:\\for this process only");
    Reload();
    EXPECT_EQ(TextFrom(BRIDGE(GetPath)), other.Folder());
    EXPECT_EQ(Code(BRIDGE(Configure)(nullptr)), 2);
    ASSERT_TRUE(BRIDGE(Initialize)(kClient));
    EXPECT_EQ(Code(BRIDGE(Configure)(parent.Get())), 2);
}

} // namespace
} // namespace omvi
