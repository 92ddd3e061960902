#include "QmUtil.h"

#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

/// A mark buffer with a guard behind it.
struct Mark
{
    explicit Mark(std::string_view initial = "") { initial.copy(text, initial.size()); }
    ~Mark() { EXPECT_EQ(guard, '#'); }

    char text[kImageMarkSize]{};
    char guard = '#';
};

TEST(ImageMark, IsBroughtIntoForm)
{
    const std::string full = std::string(44, 'x') + "||||||";
    const std::pair<std::string, std::string> cases[] = {{"a|b", "Dental S|2.13|.|.|.|.|0|0"},
                                                         {"a|b|c|d|e|f|g", "a|b|c|d|e|f|g|0"},
                                                         {"||||||||", "||||||||"},
                                                         {full, full}};
    for (const auto& [before, after] : cases)
    {
        Mark mark{before};
        EXPECT_FALSE(UTL_IsMarkInit(mark.text));
        UTL_InitMark(mark.text);
        EXPECT_EQ(mark.text, after);
    }
}

TEST(ImageMark, CarriesEveryField)
{
    Mark mark;
    UTL_SetLogo(mark.text, "OMVI");
    UTL_SetVersion(mark.text, "10.2.77");
    UTL_SetState(mark.text, 1);
    UTL_SetOrigin(mark.text, 4);
    for (const int type : {2, 1, 0})
        UTL_SetCompressionType(mark.text, type);
    for (const WORD factor : {75, 60, 90})
        UTL_SetCompressionFaktor(mark.text, factor);
    UTL_SetAOState(mark.text, 65535);
    UTL_SetLabeled(mark.text, 1);
    EXPECT_STREQ(mark.text, "OMVI|10.2.77|C|P|JPG|<60|65535|1");
    EXPECT_TRUE(UTL_IsMarkInit(mark.text));

    char text[kImageMarkSize];
    UTL_GetDisplayMark(mark.text, text, sizeof text);
    EXPECT_STREQ(text, "OMVI 10.2.77 C P JPG <60");
    UTL_GetLogo(mark.text, text, 3);
    EXPECT_STREQ(text, "OM");
    UTL_GetVersion(mark.text, text);
    EXPECT_STREQ(text, "10.2.");
    UTL_CopyMark(mark.text, text, 7);
    EXPECT_STREQ(text, "OMVI|1");
}

TEST(ImageMark, ReadsUnknownAndMissingFields)
{
    using Fields = std::tuple<int, int, int, int, int>;
    const std::pair<const char*, Fields> cases[] = {
        {"a|b|M|L|JPG|75|7|12", {2, 5, 1, 7, 1}},
        {"a|b|.|.|.|.|0|0", {0, 0, 0, 0, 0}},
        {"a|b|X|X|X|X|X|X", {3, 2, 1, 0, 0}},
        {"a|b", {3, 2, 9, 0, 0}},
    };
    for (const auto& [mark, expected] : cases)
    {
        int state = 9, origin = 9, compressed = 9, labeled = 9;
        WORD optimised = 9;
        UTL_GetState(mark, &state);
        UTL_GetOrigin(mark, &origin);
        UTL_GetCompressionType(mark, &compressed);
        UTL_GetAOState(mark, &optimised);
        UTL_GetLabeled(mark, &labeled);
        EXPECT_EQ(Fields(state, origin, compressed, optimised, labeled), expected) << mark;
    }
}

TEST(ImageMark, TheStateOnlyMovesOn)
{
    Mark mark;
    for (const auto& [wanted, expected] : {std::pair{3, 0}, {1, 1}, {0, 1}, {3, 1}, {2, 2}, {1, 2}, {0, 2}})
    {
        UTL_SetState(mark.text, wanted);
        int state = 9;
        UTL_GetState(mark.text, &state);
        EXPECT_EQ(state, expected) << wanted;
    }
}

TEST(ImageMark, AChangeThatWouldNotFitIsNotMade)
{
    const std::string rest = "|1|.|.|.|.|0|0";
    const std::string longest(kImageMarkSize - 1 - rest.size(), 'x');
    Mark mark{rest};
    UTL_SetLogo(mark.text, longest.c_str());
    UTL_SetAOState(mark.text, 10);
    EXPECT_EQ(mark.text, longest + rest);
}

TEST(TakeType, IsShownInThePracticesNumbering)
{
    const std::string folder = ScratchFolder();
    UTL_SetIniPath(folder.c_str());
    const struct
    {
        const char *takeType, *fdi, *universal;
    } cases[] = {
        {"11XI", "11XI", " 8XI"}, {"28VI", "28VI", "16VI"},          {"38VC", "38VC", "17VC"}, {"48XS", "48XS", "32XS"},
        {"55XI", "55XI", " AXI"}, {"71XI", "71XI", " OXI"},          {"85XI", "85XI", " TXI"}, {"56XI", "56XI", "56XI"},
        {"  XI", "  XI", "  XI"}, {"11XP", "11XP", "11XP"},          {"12XV", "XV12", "XV12"}, {"A1XV", "A1XV", "A1XV"},
        {"11X", "11X", "11X"},    {"12XV and more", "12XV", "12XV"},
    };
    for (const short scheme : {0, 1})
    {
        ASSERT_TRUE(WritePrivateProfileInt("Config", "SchemeUS", scheme, (folder + "vantiro.ini").c_str()));
        for (const auto& [takeType, fdi, universal] : cases)
        {
            char text[kTakeTypeDispSize];
            EXPECT_STREQ(UTL_GetTakeTypeDisp(takeType, text), scheme ? universal : fdi);
        }
    }
}

TEST(TakeType, TheMostSpecificSettingWins)
{
    const std::string ini = ScratchFolder() + "takes.ini";
    WriteTextFile(ini, "[S]\r\nGain11XI=0\r\nGainXI=2\r\nGainX=3\r\nGainV=12345\r\n");
    const std::tuple<const char*, int, std::string> cases[] = {{"11XI", 0, "0"},   {"  XI", 2, "2"},
                                                               {"11XP", 3, "3"},   {"11AB", -9, "def"},
                                                               {"11X", -9, "def"}, {"11VI", 12345, "def"}};
    char text[4];
    for (const auto& [takeType, number, expected] : cases)
    {
        EXPECT_EQ(UTL_GetPrivateProfileIntTakeType("S", "Gain", takeType, -9, ini.c_str()), number) << takeType;
        EXPECT_EQ(UTL_GetPrivateProfileStringTakeType("S", "Gain", takeType, "def", text, sizeof text, ini.c_str()),
                  expected.size());
        EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(UTL_GetPrivateProfileStringTakeType("S", "Gain", "11XI", "long", text, sizeof text, ini.c_str()), 0u);
    EXPECT_STREQ(text, "");
}

} // namespace
} // namespace omvi
