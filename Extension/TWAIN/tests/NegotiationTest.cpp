#include "Application.h"

#include "Platform/CurrentFolder.h"
#include "Platform/Text.h"
#include "Tests/Support/Imports.h"
#include "Tests/Support/Workstation.h"

namespace omvi
{
namespace
{

constexpr Result kBadValue = Failure(TWCC_BADVALUE);

class Negotiation : public Application
{
protected:
    using Words = std::vector<TW_UINT16>;

    void SetUp() override { ASSERT_EQ(Open(), kOk); }

    Result SetUnits(TW_UINT16 units) { return SetOne(ICAP_UNITS, TWTY_UINT16, units); }

    std::string Layout(TW_UINT16 message)
    {
        TW_IMAGELAYOUT layout{};
        EXPECT_EQ(Call(DG_IMAGE, DAT_IMAGELAYOUT, message, &layout), kOk);
        std::string text;
        for (const TW_FIX32 edge : {layout.Frame.Left, layout.Frame.Top, layout.Frame.Right, layout.Frame.Bottom})
            text += Format("%.5g ", edge.Whole + edge.Frac / 65536.0);
        return text + Format("#%lu.%lu.%lu", layout.DocumentNumber, layout.PageNumber, layout.FrameNumber);
    }

    std::string FileName(TW_UINT16 message)
    {
        TW_SETUPFILEXFER setup{};
        EXPECT_EQ(Control(DAT_SETUPFILEXFER, message, &setup), kOk);
        EXPECT_EQ(setup.Format, TWFF_BMP);
        EXPECT_EQ(setup.VRefNum, -1);
        return setup.FileName;
    }
};

TEST_F(Negotiation, EitherSourceAnswersEveryCapabilityThatItLists)
{
    const std::tuple<TW_UINT16, std::string, std::string> capabilities[] = {
        {ICAP_IMAGEFILEFORMAT, "2", "{2} current 2 default 2"},
        {CAP_XFERCOUNT, "-1", ""},
        {CAP_CAPTION, "''", ""},
        {CAP_TIMEDATE, "''", ""},
        {ICAP_YNATIVERESOLUTION, "600", ""},
        {ICAP_XNATIVERESOLUTION, "600", ""},
        {CAP_INDICATORS, "1", "{1 0} current 1 default 1"},
        {ICAP_YRESOLUTION, "100", "100..600 by 100 current 100 default 100"},
        {ICAP_XRESOLUTION, "100", "100..600 by 100 current 100 default 100"},
        {ICAP_BITORDER, "1", ""},
        {ICAP_PIXELFLAVOR, "0", ""},
        {ICAP_PHYSICALWIDTH, "6.4", ""},
        {ICAP_PHYSICALHEIGHT, "4.8", ""},
        {CAP_UICONTROLLABLE, "1", ""},
        {CAP_SUPPORTEDCAPS, "the list", ""},
        {CAP_DEVICEONLINE, "1", ""},
        {ICAP_BITDEPTH, "8", "{8 16} current 8 default 8"},
        {ICAP_PLANARCHUNKY, "0", ""},
        {ICAP_XFERMECH, "0", "{0 1 2} current 0 default 0"},
        {ICAP_PIXELTYPE, "1", "{1} current 1 default 1"},
        {ICAP_COMPRESSION, "0", ""},
        {ICAP_UNITS, "0", "{0 1 5 2 3 4} current 0 default 0"},
    };
    std::string list;
    for (const auto& capability : capabilities)
        list += (list.empty() ? "[" : " ") + std::to_string(std::get<0>(capability));

    for (const char* file : {"QmTwainIntraoralDS.ds", "QmTwainVelthoranDS.ds"})
    {
        Load(file);
        ASSERT_EQ(Open(), kOk);
        for (const auto& [id, current, constraints] : capabilities)
        {
            const std::string value = id == CAP_SUPPORTEDCAPS ? list + "]" : current;
            EXPECT_EQ(Query(id, MSG_GETCURRENT), value) << id;
            EXPECT_EQ(Query(id, MSG_GETDEFAULT), value) << id;
            EXPECT_EQ(Query(id, MSG_GET), constraints.empty() ? value : constraints) << id;
            EXPECT_EQ(Query(id, MSG_RESET), constraints.empty() ? value : constraints) << id;
        }
    }
    EXPECT_EQ(Query(ICAP_BRIGHTNESS), "failure 6");
    EXPECT_EQ(SetOne(0, TWTY_UINT16, 1), kOk);
}

TEST_F(Negotiation, AValueIsTakenRoundedOrRefused)
{
    constexpr Result kReadOnly = Failure(TWCC_CAPBADOPERATION);
    const std::tuple<TW_UINT16, TW_UINT16, double, Result, std::string> steps[] = {
        {ICAP_XRESOLUTION, TWTY_FIX32, 200, kOk, "200"},
        {ICAP_XRESOLUTION, TWTY_FIX32, 250, kCheckStatus, "300"},
        {ICAP_XRESOLUTION, TWTY_FIX32, 640, kCheckStatus, "600"},
        {ICAP_XRESOLUTION, TWTY_FIX32, 660, kBadValue, "600"},
        {ICAP_YRESOLUTION, TWTY_FIX32, 50, kCheckStatus, "100"},
        {ICAP_YRESOLUTION, TWTY_UINT16, 200, kBadValue, "100"},
        {CAP_XFERCOUNT, TWTY_INT16, 3, kOk, "3"},
        {CAP_XFERCOUNT, TWTY_INT16, 0, kBadValue, "3"},
        {CAP_XFERCOUNT, TWTY_INT16, -1, kOk, "-1"},
        {ICAP_BITDEPTH, TWTY_UINT16, 16, kOk, "16"},
        {ICAP_BITDEPTH, TWTY_UINT16, 12, kBadValue, "16"},
        {ICAP_PIXELTYPE, TWTY_UINT16, TWPT_RGB, kBadValue, "1"},
        {ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY, kOk, "1"},
        {ICAP_BITDEPTH, TWTY_UINT16, 1, kBadValue, "8"},
        {ICAP_COMPRESSION, TWTY_UINT16, TWCP_NONE, kOk, "0"},
        {ICAP_COMPRESSION, TWTY_UINT16, TWCP_JPEG, kBadValue, "0"},
        {ICAP_XFERMECH, TWTY_UINT16, TWSX_MEMORY, kOk, "2"},
        {ICAP_IMAGEFILEFORMAT, TWTY_UINT16, TWFF_TIFF, kBadValue, "2"},
        {ICAP_PIXELFLAVOR, TWTY_UINT16, TWPF_VANILLA, kBadValue, "0"},
        {ICAP_PLANARCHUNKY, TWTY_UINT16, TWPC_PLANAR, kBadValue, "0"},
        {ICAP_BITORDER, TWTY_UINT16, TWBO_LSBFIRST, kBadValue, "1"},
        {CAP_INDICATORS, TWTY_BOOL, FALSE, kOk, "0"},
        {CAP_UICONTROLLABLE, TWTY_BOOL, TRUE, kReadOnly, "1"},
        {ICAP_XNATIVERESOLUTION, TWTY_FIX32, 300, kReadOnly, "600"},
    };
    for (const auto& [id, itemType, value, result, after] : steps)
    {
        EXPECT_EQ(SetOne(id, itemType, value), result) << id << " := " << value;
        EXPECT_EQ(Query(id), after) << id << " := " << value;
    }
    EXPECT_EQ(Query(ICAP_XFERMECH, MSG_GET), "{0 1 2} current 2 default 0");
    EXPECT_EQ(Query(ICAP_XFERMECH, MSG_RESET), "{0 1 2} current 0 default 0");
}

TEST_F(Negotiation, MeasuresFollowTheUnitsAndOpeningResetsThemAll)
{
    ASSERT_EQ(SetUnits(TWUN_CENTIMETERS), kOk);
    EXPECT_EQ(SetOne(ICAP_XRESOLUTION, TWTY_FIX32, 78.74), kOk);
    EXPECT_EQ(Query(ICAP_XRESOLUTION, MSG_GET), "39.37..236.22 by 39.37 current 78.74 default 39.37");
    EXPECT_EQ(Query(ICAP_PHYSICALWIDTH), "8.128");
    EXPECT_EQ(Query(ICAP_PHYSICALHEIGHT), "12.192");

    ASSERT_EQ(SetUnits(TWUN_PICAS), kOk);
    EXPECT_EQ(Query(ICAP_XRESOLUTION), "33.333");

    ASSERT_EQ(SetUnits(TWUN_PIXELS), kOk);
    EXPECT_EQ(Query(ICAP_XRESOLUTION, MSG_GET), "1");
    EXPECT_EQ(Query(ICAP_PHYSICALWIDTH), "640");
    EXPECT_EQ(SetOne(ICAP_XRESOLUTION, TWTY_FIX32, 1), kBadValue);

    ASSERT_EQ(Close(), kOk);
    ASSERT_EQ(Open(), kOk);
    EXPECT_EQ(Query(ICAP_XRESOLUTION), "100");
}

TEST_F(Negotiation, AnEnumerationSetsItsCurrentItem)
{
    const auto set = [this](TW_UINT16 index, TW_UINT16 highIndex, TW_UINT16 first, TW_UINT16 second) {
        return Set(ICAP_UNITS, TWON_ENUMERATION,
                   AsBytes(Words{TWTY_UINT16, 2, 0, index, highIndex, 0, 0, first, second}));
    };
    EXPECT_EQ(set(1, 0, 99, TWUN_POINTS), kOk);
    EXPECT_EQ(set(0, 0, 99, TWUN_PICAS), kBadValue);
    EXPECT_EQ(set(2, 0, TWUN_PICAS, TWUN_PICAS), kBadValue);
    EXPECT_EQ(set(0xFFFF, 0xFFFF, 99, TWUN_PICAS), kOk);
    EXPECT_EQ(set(0xFFFF, 0xFFFF, 99, 98), kBadValue);
    EXPECT_EQ(Query(ICAP_UNITS), "3");
}

TEST_F(Negotiation, OnlyTheKindsOfContainerThatACapabilityTakesAreAccepted)
{
    const auto enumeration = [](TW_UINT16 itemType, TW_UINT16 item) { return Words{itemType, 1, 0, 0, 0, 0, 0, item}; };
    const std::tuple<TW_UINT16, TW_UINT16, Words, Result, std::string> steps[] = {
        {CAP_INDICATORS, TWON_ENUMERATION, enumeration(TWTY_BOOL, FALSE), kBadValue, "1"},
        {ICAP_BITORDER, TWON_ENUMERATION, enumeration(TWTY_UINT16, TWBO_MSBFIRST), kBadValue, "1"},
        {ICAP_PIXELFLAVOR, TWON_ENUMERATION, enumeration(TWTY_UINT16, TWPF_CHOCOLATE), kBadValue, "0"},
        {ICAP_COMPRESSION, TWON_ENUMERATION, enumeration(TWTY_UINT16, TWCP_NONE), kOk, "0"},
        {ICAP_COMPRESSION, TWON_ENUMERATION, enumeration(TWTY_UINT16, TWCP_JPEG), kBadValue, "0"},
        {ICAP_PLANARCHUNKY, TWON_ENUMERATION, enumeration(TWTY_UINT16, TWPC_CHUNKY), kOk, "0"},
        {ICAP_XFERMECH, TWON_ARRAY, Words{TWTY_UINT16, 1, 0, TWSX_FILE}, kBadValue, "0"},
    };
    for (const auto& [id, type, container, result, after] : steps)
    {
        EXPECT_EQ(Set(id, type, AsBytes(container)), result) << id << " in " << type;
        EXPECT_EQ(Query(id), after) << id << " in " << type;
    }
}

TEST_F(Negotiation, AMalformedContainerIsABadValue)
{
    const std::pair<TW_UINT16, Words> containers[] = {
        {TWON_ONEVALUE, {}},
        {TWON_ONEVALUE, {TWTY_UINT16}},
        {TWON_ONEVALUE, {13, 1, 0}},
        {TWON_DONTCARE16, {TWTY_UINT16, 1, 0}},
        {TWON_ENUMERATION, {TWTY_UINT16, 2, 0, 0, 0, 0, 0, 1}},
        {TWON_ENUMERATION, {TWTY_UINT16, 1, 0x8000, 0, 0, 0, 0, 1}},
        {TWON_ENUMERATION, {TWTY_UINT16, 0, 0, 0, 0, 0, 0}},
        {TWON_ARRAY, {TWTY_UINT16, 1, 0, 1}},
        {TWON_RANGE, {TWTY_UINT16, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0}},
        {TWON_RANGE, {TWTY_UINT16, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0}},
    };
    for (const auto& [type, words] : containers)
        EXPECT_EQ(Set(ICAP_UNITS, type, AsBytes(words)), kBadValue) << testing::PrintToString(words);
    TW_CAPABILITY withoutContainer{ICAP_UNITS, TWON_ONEVALUE};
    EXPECT_EQ(Control(DAT_CAPABILITY, MSG_SET, &withoutContainer), kBadValue);
    EXPECT_EQ(Query(ICAP_UNITS), "0");
}

TEST_F(Negotiation, ATextIsReadWithinItsItemAndHandedOutTerminated)
{
    const std::string itemType{TWTY_STR32, 0};
    EXPECT_EQ(Set(CAP_TIMEDATE, TWON_ONEVALUE, AsBytes(itemType + std::string(40, 'x'))), kOk);
    EXPECT_EQ(Set(CAP_TIMEDATE, TWON_ONEVALUE, AsBytes(itemType + "short block")), kBadValue);
    EXPECT_EQ(Query(CAP_TIMEDATE), "'" + std::string(33, 'x') + "'");
    EXPECT_EQ(Query(CAP_TIMEDATE, MSG_RESET), "''");
}

TEST_F(Negotiation, AQueryWithoutMemoryFails)
{
    ASSERT_TRUE(RefuseGlobalMemory<sizeof(TW_ONEVALUE)>(source.Get()));
    EXPECT_EQ(Query(ICAP_UNITS), "failure 2");
}

TEST_F(Negotiation, TheLayoutIsKeptInItsOwnUnits)
{
    TW_IMAGELAYOUT layout{{{-1, 0x8000}, {1}, {2, 0x8000}, {3}}, 4, 5, 6};
    EXPECT_EQ(Call(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout), kCheckStatus);
    ASSERT_EQ(SetOne(ICAP_YRESOLUTION, TWTY_FIX32, 200), kOk);
    EXPECT_EQ(Layout(MSG_GETDEFAULT), "0 0 6.4 2.4 #1.1.1");
    ASSERT_EQ(SetUnits(TWUN_PIXELS), kOk);
    EXPECT_EQ(Layout(MSG_GET), "0 200 250 600 #4.5.6");
    EXPECT_EQ(Layout(MSG_RESET), "0 0 640 480 #1.1.1");
}

TEST_F(Negotiation, AFileSetupThatCannotBeUsedIsCorrected)
{
    const std::string folder = ScratchFolder();
    const std::string standard = CurrentFolder() + "TWAIN.BMP";
    EXPECT_EQ(FileName(MSG_GET), standard);
    EXPECT_EQ(SetFile(folder + "a.tif", TWFF_TIFF), kBadValue);
    EXPECT_EQ(FileName(MSG_GET), folder + "a.tif");
    EXPECT_EQ(FileName(MSG_RESET), standard);

    WriteTextFile(folder + "locked.bmp", "");
    SetFileAttributesA((folder + "locked.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    for (const std::string& name : {folder + "locked.bmp", folder + "missing\\a.bmp", folder + std::string(256, 'x')})
    {
        ASSERT_EQ(SetFile(folder + "a.bmp"), kOk);
        EXPECT_EQ(SetFile(name), kBadValue) << name;
        EXPECT_EQ(FileName(MSG_GET), standard);
    }

    const std::string deep = folder + std::string(247 - folder.size(), 'd');
    ASSERT_TRUE(CreateFolders(deep));
    const CurrentFolderScope inDeepFolder{deep};
    EXPECT_EQ(FileName(MSG_GETDEFAULT), "C:\\TWAIN.BMP");
}

} // namespace
} // namespace omvi
