#include "Drivers/Common/DateText.h"
#include "Drivers/Common/FirmwareImage.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

TEST(DateText, OnlyCalendarDatesSurviveReadingAndWriting)
{
    const std::pair<const char*, const char*> cases[] = {
        {"02292020", "02292020"}, {" 3 11999", "03011999"}, {"01010100", "01010100"},
        {"02292019", "-01-01-0"}, {"13012020", "-01-01-0"}, {"01010099", "-01-01-0"},
        {"-01-01-0", "-01-01-0"}, {"", "-01-01-0"},         {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", "-01-01-0"},
    };
    for (const auto& [stored, written] : cases)
        EXPECT_EQ(DateToText(TextToDate(stored)), written) << stored;
}

TEST(FirmwareImage, CapacityFollowsTypeAndCode)
{
    const std::tuple<int, int, uint32_t> cases[] = {
        {0x20, 16, 0x10000}, {0x20, 20, 0x100000}, {0x20, 15, 0},   {0x20, 21, 0}, {0x20, 0xFF, 0},
        {0x1F, 15, 0x10000}, {0x1F, 19, 0x100000}, {0x1F, 14, 0},   {0x1F, 20, 0}, {0x00, 17, 0x40000},
        {0xFF, 18, 0x80000}, {0x21, 16, 0x20000},  {0xFF, 0xFF, 0},
    };
    for (const auto& [type, code, capacity] : cases)
    {
        LoaderAnswer answer{};
        answer[11] = static_cast<std::byte>(type);
        answer[12] = static_cast<std::byte>(code);
        EXPECT_EQ(FlashCapacity(answer), capacity) << type << " " << code;
    }
}

TEST(FirmwareImage, LengthsAreCheckedWithoutWrapping)
{
    EXPECT_TRUE(FirmwareImageHeader{.imageLength = 44}.IsWholeIn(44));
    EXPECT_FALSE(FirmwareImageHeader{.imageLength = 45}.IsWholeIn(44));
    EXPECT_FALSE(FirmwareImageHeader{.imageLength = 0}.IsWholeIn(44));
    EXPECT_FALSE(FirmwareImageHeader{.imageLength = 41}.IsWholeIn(43));

    EXPECT_FALSE(FirmwareImageHeader{.imageLength = 100}.IsTooLarge(100, 0x10064, 0x10000));
    EXPECT_TRUE(FirmwareImageHeader{.imageLength = 101}.IsTooLarge(101, 0x10064, 0x10000));
    EXPECT_FALSE(FirmwareImageHeader{.imageLength = 101}.IsTooLarge(102, 0x10064, 0x10000));
    EXPECT_TRUE(FirmwareImageHeader{.imageLength = UINT32_MAX}.IsTooLarge(UINT32_MAX, 0x10064, 0x10000));
}

} // namespace
} // namespace omvi
