#include "FrameConversion.h"
#include "InfoSections.h"
#include "IntelHex.h"

#include <gtest/gtest.h>

namespace omvi::quellar
{
namespace
{

using Words = std::vector<uint16_t>;

Words Converted(const Words& frame, int32_t width, int32_t height, uint8_t gainCorrection)
{
    Words image(width * height);
    ConvertFrame(frame, gainCorrection, {image.data(), width, height});
    return image;
}

TEST(FrameConversion, DropsTheFramingWordsAndTurnsClockwise)
{
    EXPECT_EQ(Converted({9, 1, 2, 3, 9, 9, 4, 5, 6, 9}, 2, 3, 100), (Words{0x40, 0x10, 0x50, 0x20, 0x60, 0x30}));
}

TEST(FrameConversion, ScalesByTheGainCorrectionAndKeepsTwelveBits)
{
    const Words line{0, 1, 3, 0x0FFF, 0xFFFF, 0};
    EXPECT_EQ(Converted(line, 1, 4, 0), (Words{32, 96, 65520, 65520}));
    EXPECT_EQ(Converted(line, 1, 4, 50), (Words{0, 16, 32752, 65520}));
}

TEST(SectionSizes, MustCoverTheSections)
{
    for (const Words& sizes : {Words{65, 41, 72}, {66, 39, 80}, {100, 100, 71}, {0xFFFF, 107, 72}})
        EXPECT_FALSE(SectionSizes::Parse(AsBytes(sizes)));
}

TEST(InfoSections, AreFoundByTheSizesThatTheSensorGives)
{
    Bytes reply(70 + 50 + 72);
    reply[4] = std::byte{'7'};
    reply[38] = std::byte{10};          // width
    reply[40] = std::byte{20};          // height
    reply[70 + 50 + 65] = std::byte{5}; // operating height
    const SENSOR_DESCRIPTOR descriptor =
        InfoSections{reply, SectionSizes::Parse(AsBytes(Words{70, 50, 72})).value()}.Descriptor();
    EXPECT_EQ(std::tie(descriptor.valid, descriptor.width, descriptor.height), std::tuple(true, 10, 5));
    EXPECT_FALSE(InfoSections{}.Descriptor().valid);
}

TEST(IntelHex, WritesSixteenBytesToALine)
{
    Bytes data(18);
    data[17] = std::byte{0xAB};
    EXPECT_EQ(ToIntelHex(data, 0x7600), ":10760000000000000000000000000000000000007A\r\n"
                                        ":0276100000ABCD\r\n"
                                        ":00000001FF\r\n");
}

TEST(IntelHex, SplitsAFieldUpgradeOnlyWhereAWholeSecondTextFollows)
{
    const auto texts = SplitFieldUpgradeFile(":A\r\n:00000001FF\r\n:B\r\n:00000001FF\r\n");
    EXPECT_EQ(texts.value().loader, ":A\r\n:00000001FF");
    EXPECT_EQ(texts.value().firmware, ":B\r\n:00000001FF\r");
    EXPECT_EQ(SplitFieldUpgradeFile(":00000001FF\r\n:B\r\n:00000001FF").value().firmware, ":B\r\n:00000001FF");

    for (const char* file : {"", ":A\r\n", ":00000001FF", ":00000001FF\r\n", ":00000001FF\r\n\r\n",
                             ":00000001FF\n:B\n:00000001FF\n", ":00000001FF\r\n:B\r\n:0000"})
        EXPECT_FALSE(SplitFieldUpgradeFile(file)) << file;
}

} // namespace
} // namespace omvi::quellar
