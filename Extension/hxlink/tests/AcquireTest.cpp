#include "Bridge.h"

#include "Common/Image/Take.h"
#include "Platform/Com.h"
#include "Platform/CurrentFolder.h"
#include "Platform/IniFile.h"
#include "Platform/Text.h"
#include "Tests/Support/Imports.h"
#include "Tests/Support/Workstation.h"

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

class Take : public Bridge
{
protected:
    void SetUp() override { ASSERT_TRUE(BRIDGE(Initialize)(kClient)); }

    int Acquire() { return Code(BRIDGE(Acquire)(parent.Get(), image.header.Receive(), image.bits.Receive())); }
    int PostProcess() { return Code(BRIDGE(DoAutoPostProcessing)(image.header.Get(), image.bits.Get(), &applied)); }
    std::string Description() const { return TextFrom(BRIDGE(GetAutoPostProcessingData)); }

    std::string Pixels() const
    {
        Bitmap bitmap = ToBitmap(image.header.Get(), image.bits.Get()).value();
        FlipRows(bitmap);
        return std::string{AsText(bitmap.bits)};
    }

    /// The image mark after a take with the host's program as it is now.
    std::string Mark()
    {
        EXPECT_TRUE(BRIDGE(Uninitialize)(kClient) && BRIDGE(Initialize)(kClient));
        EXPECT_EQ(Acquire(), 0);
        return host.TakeCalls("QGM_SetMark").at(0);
    }

    DibPair image;
    int applied = -1;
};

TEST_F(Take, GivesTheHostThePatientAndToothWithinItsOwnFolder)
{
    const std::string currentFolder = CurrentFolder();
    const auto expectTake = [&](const std::string& patientAndType) {
        EXPECT_EQ(Acquire(), 0);
        EXPECT_THAT(host.TakeCalls("MC_Take"), ElementsAre("MC_TakeImage(0, " + patientAndType +
                                                           ", 3, window, 1, 0, filtered in " + host.Folder() + ")"));
    };
    expectTake("Unknown/Unknown/1880-01-01/, }/  XI");
    BRIDGE(SetPatient)("Roth", "Eva", 1971, 12, 31, "4711");
    BRIDGE(SetRegio)(" 36 distal");
    expectTake("Roth/Eva/1971-12-31/4711, }/36XI");
    BRIDGE(SetPatient)("Li", nullptr, 2001, 2, 3, nullptr);
    expectTake("Li//2001-02-03/4711, }/36XI");
    BRIDGE(SetType)(2);
    expectTake("Li//2001-02-03/4711, }/  XP");

    EXPECT_EQ(CurrentFolder(), currentFolder);
    ComPtr<IMessageFilter> filter;
    CoRegisterMessageFilter(nullptr, filter.GetAddressOf());
    EXPECT_FALSE(filter);
}

TEST_F(Take, IsReducedRowByRowUnless16BitsAreWanted)
{
    host.Tell("Width", 45);
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(Pixels(), acquisition::ShownPhantom(45));
    EXPECT_EQ(image.header.Size(), 1064u);
    EXPECT_EQ(image.bits.Size(), 48u * 32);
    EXPECT_EQ(image.header.Lock<BITMAPINFOHEADER>()[0].biClrUsed, 0u);

    BRIDGE(SetAssure8Bit)(FALSE);
    EXPECT_EQ(NumberFrom(BRIDGE(GetAssure8Bit)), 0);
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(Pixels().size(), 2u * 45 * 32);
}

TEST_F(Take, ThatFailsGivesItsCodeAndLeavesTheValuesOfTheLastOne)
{
    ASSERT_EQ(Acquire(), 0);
    const std::string description = Description();
    const std::string currentFolder = CurrentFolder();
    host.Tell("TakeType", "  XC");
    const std::tuple<const char*, int, int> cases[] = {
        {"MC_TakeImage", 1001, 1},  {"MC_TakeImage", 1201, 21},    {"MC_TakeImage", 1225, 34},
        {"MC_TakeImage", 1202, 26}, {"HeaderBytesMissing", 2, 32}, {"PixelBytesMissing", 2, 32},
    };
    for (const auto& [key, value, code] : cases)
    {
        host.Tell(key, value);
        EXPECT_EQ(Acquire(), code) << key << value;
        EXPECT_FALSE(image.header || image.bits);
        host.Tell(key, 0);
    }
    EXPECT_EQ(Description(), description);
    EXPECT_EQ(NumberFrom(BRIDGE(GetType)), 1);
    EXPECT_EQ(CurrentFolder(), currentFolder);

    parent.Reset();
    EXPECT_EQ(Acquire(), 2);
}

TEST_F(Take, WithoutMemoryIsNotMistakenForACancelledOne)
{
    host.SetAutoPost("AutoPostXI=1\nFilterClassXI=2");
    ASSERT_EQ(Acquire(), 0);
    ASSERT_TRUE(RefuseGlobalMemory<24>(library.Get()));
    EXPECT_EQ(PostProcess(), 11);

    host.Tell("MC_TakeImage", 1001);
    EXPECT_EQ(Acquire(), 1);
    ASSERT_TRUE(RefuseGlobalMemory<sizeof(tagTAKE)>(library.Get()));
    EXPECT_EQ(Acquire(), 11);
}

TEST_F(Take, ReportsTheToothAndKindThatTheHostTook)
{
    host.Tell("TakeType", "47XI");
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(TextFrom(BRIDGE(GetRegio)), "47");

    host.Tell("TakeType", "47VI!");
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(TextFrom(BRIDGE(GetRegio)), "  ");
    int type = 9;
    EXPECT_FALSE(BRIDGE(GetType)(&type));
    EXPECT_EQ(std::pair(type, BRIDGE(GetLastError)()), std::pair(9, 0));
}

TEST_F(Take, ReadsTheXRayValuesWithinTheirField)
{
    const std::pair<std::string, std::array<int, 3>> cases[] = {
        {"TXRay, 120ms,kV=70,mA,7", {120, 70, 7}},
        {"TXRay=120", {-37, -37, -37}},
        {"kV,60,mA", {-37, 60, 0}},
        {std::string(194, '.') + "kV", {-37, 0, -37}},
    };
    for (const auto& [text, values] : cases)
    {
        host.Tell("XRayParam", text);
        ASSERT_EQ(Acquire(), 0);
        EXPECT_EQ((std::array{NumberFrom(BRIDGE(GetXRayTime)), NumberFrom(BRIDGE(GetTubeVoltage)),
                              NumberFrom(BRIDGE(GetTubeCurrent))}),
                  values)
            << text;
    }
}

TEST_F(Take, IsDescribedByteForByte)
{
    const auto afterCreated = [this] {
        const std::string text = Description();
        EXPECT_THAT(text,
                    testing::ContainsRegex("^<RURAVEVAREZERA xmlns:dt=urn:schemas-microsoft-com:datatypes "
                                           "Version=1>\r\n <TAKE>\r\n  <CREATED dt:dt=dateTime>"
                                           "\\d\\d\\d\\d-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d</CREATED>\r\n  <TYPE"));
        EXPECT_EQ(NumberFrom(BRIDGE(GetAutoPostProcessingDataLen)), std::ssize(text) + 1);
        return text.substr(text.find("  <TYPE"));
    };
    const std::string fullField(51, 'h');
    host.Tell("TakeType", "21XI");
    host.Tell("HW", fullField);
    host.Tell("SW", "beyond HW");
    host.Tell("AutoCorr", "a<b&c");
    host.SetAutoPost("AutoPostXI=1\nFilterClassXI=3\nFilterClass1XI=8\nFilterClass3XI=1\nWWE21XI=1,2");
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(afterCreated(), "  <TYPE dt:dt=string>XI</TYPE>\r\n"
                              "  <REGIO dt:dt=string>21</REGIO>\r\n"
                              "  <HWdt:dt=string>" +
                                  fullField +
                                  "</HW>\r\n"
                                  "  <XRAYPARAM dt:dt=string>TXRay,120,kV,70,mA,7</XRAYPARAM>\r\n"
                                  "  <AUTOCORR dt:dt=string>a<b&c</AUTOCORR>\r\n"
                                  " </TAKE>\r\n"
                                  " <INI>\r\n"
                                  "  <FILTERCLASS dt:dt=int>3</FILTERCLASS>\r\n"
                                  "  <FILTERCLASS1 dt:dt=int>8</FILTERCLASS1>\r\n"
                                  "  <WWE dt:dt=string>1,2</WWE>\r\n"
                                  " </INI>\r\n"
                                  "</RURAVEVAREZERA>\r\n");

    for (const char* key : {"HW", "AutoCorr", "XRayParam"})
        host.Tell(key, "");
    host.SetAutoPost("AutoPostXI=1\nWWEXI=1,2");
    ASSERT_EQ(Acquire(), 0);
    EXPECT_THAT(afterCreated(),
                testing::EndsWith("</REGIO>\r\n </TAKE>\r\n <INI>\r\n </INI>\r\n</RURAVEVAREZERA>\r\n"));

    host.SetAutoPost("AutoPostXP=1\nFilterClassXI=3");
    ASSERT_EQ(Acquire(), 0);
    EXPECT_THAT(afterCreated(), testing::EndsWith(" </TAKE>\r\n</RURAVEVAREZERA>\r\n"));
}

TEST_F(Take, IsMarkedWithTheHostsNameAndVersion)
{
    EXPECT_EQ(Mark(), "QGM_SetMark(OMVI acq|7.5.|.|.|.|.|0|0)");

    // With commas in its text the version comes from the numbers: file version, then product version.
    const std::string program = host.Folder() + "vantiro.exe";
    const auto patch = [&](const auto& from, const auto& to) {
        WriteTextFile(program, ReplaceAll(ReadTextFile(program), AsText(AsBytes(from)), AsText(AsBytes(to))));
    };
    patch(L"7.5.0.0", L"7,5,0,0");
    EXPECT_THAT(Mark(), HasSubstr("|7.5|"));
    patch(std::array<WORD, 8>{5, 7, 0, 0, 5, 7, 0, 0}, std::array<WORD, 8>{5, 7, 0, 0, 1, 6, 0, 2});
    EXPECT_THAT(Mark(), HasSubstr("|6.12|"));

    DeleteFileA(program.c_str());
    EXPECT_THAT(Mark(), testing::Not(HasSubstr("6.12")));
    EXPECT_EQ(BRIDGE(GetLastError)(), 39);
}

TEST_F(Take, KeepsAMarkThatFillsItsFieldOutOfTheNextField)
{
    const std::string mark = "OMVI acq|7.5.|.|.|.|.|0|" + std::string(27, '1');
    ASSERT_EQ(mark.size(), sizeof tagTAKE::SW);
    host.Tell("SW", mark);
    host.Tell("AutoCorr", "next field");
    EXPECT_EQ(Mark(), "QGM_SetMark(" + mark.substr(0, 50) + ")");
}

TEST_F(Take, GetsItsSideLabelWhereTheHostAsksForOne)
{
    IniFile{host.Folder() + "qmfiledb.ini"}.WriteInt("Take", "SetLRLabelXP", 1);
    ASSERT_EQ(Acquire(), 0);
    BRIDGE(SetType)(2);
    ASSERT_EQ(Acquire(), 0);
    EXPECT_THAT(host.TakeCalls("QGM_LRMarker"), ElementsAre("QGM_LRMarker(  XP)"));
}

TEST_F(Take, IsFilteredInTheHostsOrderUpToAnUnknownClass)
{
    ASSERT_EQ(Acquire(), 0);
    EXPECT_EQ(PostProcess(), 0);
    EXPECT_EQ(applied, 0);

    host.SetAutoPost("AutoPostXI=1\nFilterClassXI=3\nFilterClass1XI=1\nFilterClass2XI=4\nFilterClass3XI=1");
    EXPECT_EQ(PostProcess(), 0);
    EXPECT_EQ(applied, 1);
    EXPECT_THAT(host.TakeCalls("QGM_F"), ElementsAre("QGM_FilterEx(4, 1, 0,   XI)", "QGM_FilterEx(7, 1, 0,   XI)"));
    std::string expected = acquisition::ShownPhantom();
    for (char& pixel : expected)
        pixel = static_cast<char>(255 - static_cast<uint8_t>(pixel) / 2);
    EXPECT_EQ(Pixels(), expected);

    host.Tell("QGM_FilterEx", 4);
    applied = 0;
    EXPECT_EQ(PostProcess(), 10);
    EXPECT_EQ(applied, 1);
    EXPECT_THAT(host.TakeCalls("QGM_F"), testing::SizeIs(1));
}

TEST_F(Take, GetsFilterParametersWithinTheirLimits)
{
    ASSERT_EQ(Acquire(), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"9,30000, 30000,30000,1000,5", "30000, 30000, 30000, 1000"},
        {"9,30001,30001,30001,1001", "7000, 0, 1000, 40"},
        {"", "7000, 0, 1000, 40"},
        {"9,0,-5,0", "7000, 0, 0, 40"},
    };
    for (const auto& [wwe, parameters] : cases)
    {
        host.SetAutoPost("AutoPostXI=1\nFilterClassXI=2\nWWEXI=" + wwe);
        EXPECT_EQ(PostProcess(), 0);
        EXPECT_THAT(host.TakeCalls("QGM_F"), ElementsAre("QGM_FilterEx(9, 1, 0,   XI, 24, 1, " + parameters + ")"));
    }
}

TEST_F(Take, IsFilteredAsTheTypeThatAClientsTextNames)
{
    ASSERT_EQ(Acquire(), 0);
    host.SetAutoPost("AutoPostXC=1\nFilterClassXC=1");
    const std::string type = "  <TYPE dt:dt=string>XC and more</TYPE>\r\n";
    for (const auto& [regio, takeType] : {std::pair{"11 and more", "11XC"}, {"1", "  XC"}})
    {
        BRIDGE(SetAutoPostProcessingData)(("." + type + "  <REGIO dt:dt=string>" + regio + "</REGIO>\r\n").c_str());
        EXPECT_TRUE(BRIDGE(DoAutoPostProcessing)(image.header.Get(), image.bits.Get(), nullptr));
        EXPECT_THAT(host.TakeCalls("QGM_F"), ElementsAre(std::string{"QGM_FilterEx(7, 1, 0, "} + takeType + ")"));
    }
    for (const std::string& text : {type, ".  <TYPE dt:dt=string>XC" + std::string{}, std::string{}})
    {
        BRIDGE(SetAutoPostProcessingData)(text.c_str());
        EXPECT_EQ(PostProcess(), 2) << text;
    }
}

} // namespace
} // namespace omvi
