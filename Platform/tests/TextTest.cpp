#include "Platform/Path.h"
#include "Platform/Text.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

TEST(Text, FormatHasNoLengthLimit)
{
    const std::string text(100'000, 'x');
    EXPECT_EQ(Format("%s%02d", text.c_str(), 7), text + "07");
}

TEST(Text, AnOutsideFormatOnlyTakesTheArgumentsGiven)
{
    EXPECT_EQ(Substitute("%s at %d%% %n %s %", {"%s", "5"}), "%s at 5% %n %s %");
}

TEST(Text, LeadingNumbersStopAtTheFirstOtherCharacter)
{
    EXPECT_EQ(LeadingInt(" +12mA"), 12);
    EXPECT_EQ(LeadingInt("x1"), 0);
    EXPECT_EQ(LeadingInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(LeadingDouble(" -1.5,3"), -1.5);
}

TEST(Path, OnlyTheFileNameHasAnExtension)
{
    EXPECT_EQ(WithExtension("C:\\a.b\\c", ".ini"), "C:\\a.b\\c.ini");
    EXPECT_EQ(WithExtension("C:\\a\\c.d.exe", ".ini"), "C:\\a\\c.d.ini");
    EXPECT_EQ(FileNameOf("..\\../C:x"), "x");
    EXPECT_EQ(FolderOf("x"), "");
}

} // namespace
} // namespace omvi
