#include "CommandText.h"
#include "Machine.h"
#include "StepVersion.h"

#include <gmock/gmock.h>

namespace omvi::discstart
{
namespace
{

using testing::FieldsAre;
using testing::Optional;

TEST(CommandText, TheProgramIsFoundWhateverItsArguments)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\Program Files\x\app.exe -q)", R"(C:\Program Files\x\app.exe)"},
        {R"("C:\a b\app.exe" "C:\data\x")", R"("C:\a b\app.exe")"},
        {R"(app.EXE C:\data\x.bat y)", "app.EXE"},
        {R"(C:\a.exes\run.bat app.exe)", R"(C:\a.exes\run.bat)"},
        {R"(C:\a b\tool.com -q)", R"(C:\a b\tool.com)"},
        {R"(x "C:\a b\tool.com" -q)", R"(x "C:\a b\tool.com")"},
        {"", ""},
    };
    for (const auto& [line, program] : cases)
        EXPECT_EQ(StripArguments(line), program);
}

TEST(CommandText, AProgramLinkGivesProgramParametersAndRights)
{
    EXPECT_THAT(ParseProgramLink(R"(d:\media\"c:\a b\x.exe" /s -admin=1)"),
                Optional(FieldsAre(R"("c:\a b\x.exe")", "/s ", true)));
    EXPECT_THAT(ParseProgramLink(R"(d:\run.bat)"), Optional(FieldsAre(R"(d:\run.bat)", "", false)));
    EXPECT_FALSE(ParseProgramLink(".exe"));
}

TEST(CommandText, AnAttributeTextNeedsANameAndAValue)
{
    EXPECT_THAT(ParseAttributeText("@src='a=b.png\""), Optional(FieldsAre("src", "a=b.png")));
    for (const char* text : {"@=x", "@src=", "@src=''", "@src"})
        EXPECT_FALSE(ParseAttributeText(text)) << text;
}

TEST(CommandText, SwitchesAreReadByPrefixInLowerCase)
{
    const CLumadoCommandLineInfo line{{"/LCID:1031", "Page.htm", "Targets:A;B", "targets:c"}};
    EXPECT_EQ(line.PageFile(), "Page.htm");
    EXPECT_EQ(line.GetSwitch("TARGETS") + line.GetSwitch("lcid") + line.GetSwitch("other"), "a;b1031");
    EXPECT_FALSE(line.AsksForRegistration());
    EXPECT_TRUE(CLumadoCommandLineInfo{{"-RegServer"}}.AsksForRegistration());
}

TEST(StepVersion, HasFourPartsOfLeadingDigits)
{
    const std::pair<const char*, CStepVersion> cases[] = {
        {"5.1", {{5, 1}}}, {"1..2", {{1}}}, {"1.2.3.4.5", {{1, 2, 3, 4}}}, {"2b.-3.7 x.", {{2, 0, 7}}}, {"", {}},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(CStepVersion::Parse(text).parts, version.parts) << text;
}

TEST(WindowsVersion, OldVersionsNeedTheirServicePacks)
{
    const std::tuple<WindowsVersion, bool, bool> cases[] = {
        {{5, 0, "Service Pack 2"}, false, false},
        {{5, 0, "Service Pack 3"}, true, false},
        {{5, 0, "Service Pack 4"}, true, true},
        {{5, 1, "Service Pack 1"}, false, false},
        {{5, 1, "Service Pack 2"}, true, true},
        {{5, 2, ""}, false, false},
        {{5, 2, "SP1"}, true, true},
        {{5, 10}, true, false},
        {{6, 0}, true, true},
        {{4, 10}, false, false},
        {{3, 5}, true, true},
    };
    for (const auto& [version, vantiro, sql] : cases)
        EXPECT_EQ(std::pair(IsOSReadyForVantiro(version), IsOSReadyForSQL(version)), std::pair(vantiro, sql))
            << version.major << '.' << version.minor << ' ' << version.servicePack;
}

} // namespace
} // namespace omvi::discstart
