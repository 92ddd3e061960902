#include "Drivers/Common/Calibration/CorrectionPasses.h"
#include "Drivers/Common/Calibration/LineInterpolation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace omvi
{
namespace
{

using Pixels = std::vector<uint16_t>;

template <class Pixel>
PixelGrid<Pixel> GridOf(std::vector<Pixel>& pixels, int32_t width)
{
    return {pixels.data(), width, static_cast<int32_t>(pixels.size()) / width};
}

std::vector<uint8_t> LeadingBytes(const Pixels& pixels)
{
    std::vector<uint8_t> bytes(pixels.size());
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    return bytes;
}

TEST(GainCorrection, TruncatesAndClampsToThePixelsRange)
{
    Pixels words{40000, 101, 100, 65535, 4095};
    GainCorrection(GridOf(words, 5), Pixels{0x2000, 0x0800, 0, 0xFFFF, 0x1001});
    EXPECT_EQ(words, (Pixels{65535, 50, 0, 65535, 4095}));

    std::vector<uint8_t> bytes{200, 100};
    GainCorrection(GridOf(bytes, 2), Pixels{0x1800, 0x1800});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{255, 150}));
}

TEST(DefectCorrection, FillsAPixelWithTheWeightedMeanOfItsNeighbours)
{
    const struct
    {
        const char* name;
        int32_t width;
        Pixels image;
        std::vector<int32_t> defects;
        Pixels expected;
    } cases[] = {
        {"corner", 2, {9, 100, 200, 300}, {0}, {188, 100, 200, 300}},
        {"a diagonal covers both its sides",
         3,
         {9, 0, 900, 0, 50, 0, 900, 0, 0},
         {0},
         {50, 0, 900, 0, 50, 0, 900, 0, 0}},
        {"second ring, weights 5 and 4", 3, {9, 0, 90, 0, 0, 180}, {0}, {130, 0, 90, 0, 0, 180}},
        {"a filled pixel is no neighbour", 4, {150, 9, 9, 600}, {1, 2}, {150, 300, 450, 600}},
        {"no neighbour at all", 4, {9, 0, 0, 600}, {0}, {0, 0, 0, 600}},
    };
    for (auto test : cases)
    {
        DefectCorrection(GridOf(test.image, test.width), {test.defects, {}, {}});
        EXPECT_EQ(test.image, test.expected) << test.name;
    }
}

TEST(DefectCorrection, RebuildsTheCrossingOfARowAndAColumn)
{
    Pixels image{100, 9, 300, 9, 9, 9, 500, 9, 700};
    DefectCorrection(GridOf(image, 3), {{}, {1}, {1}});
    EXPECT_EQ(image, (Pixels{100, 200, 300, 300, 400, 500, 500, 600, 700}));
}

TEST(DefectCorrection, SkipsEntriesOutsideTheImage)
{
    Pixels image{1, 2, 3, 4, 5, 6};
    DefectCorrection(GridOf(image, 3), {{-1, 6, INT32_MAX}, {-1, 2, INT32_MAX}, {INT32_MIN, 3, INT32_MAX}});
    EXPECT_EQ(image, (Pixels{1, 2, 3, 4, 5, 6}));
}

TEST(LineInterpolation, BlendsEachRunBetweenItsGoodNeighbours)
{
    const struct
    {
        std::vector<int32_t> lines;
        Pixels expected;
    } cases[] = {
        {{2, 3}, {10, 100, 166, 233, 300, 50}},         {{3, 2, 3}, {10, 100, 166, 233, 300, 50}},
        {{0, 5}, {100, 100, 1, 2, 300, 300}},           {{4, 5, 6}, {10, 100, 1, 2, 2, 2}},
        {{0, 1, 2, 3, 4, 5}, {10, 100, 1, 2, 300, 50}},
    };
    for (const auto& test : cases)
    {
        Pixels row{10, 100, 1, 2, 300, 50};
        Pixels column = row;
        InterpolateColumns(GridOf(row, 6), test.lines);
        InterpolateRows(GridOf(column, 1), test.lines);
        EXPECT_EQ(row, test.expected);
        EXPECT_EQ(column, test.expected);
    }
}

TEST(ConvertDepth, KeepsTwelveBitsOrTheHighByte)
{
    Pixels twelve{0x1234, 0xFFFF};
    EXPECT_EQ(ConvertDepth(GridOf(twelve, 2), 1, true), 16);
    EXPECT_EQ(twelve, (Pixels{0x0123, 0x0FFF}));

    Pixels high{0x1234, 0xFFFF, 0x8000};
    EXPECT_EQ(ConvertDepth(GridOf(high, 3), 0, false), 0);
    EXPECT_EQ(LeadingBytes(high), (std::vector<uint8_t>{0x12, 0xFF, 0x80}));
}

TEST(ConvertDepth, MapsAlongAQuarterSineWave)
{
    Pixels image{10 << 4, 11 << 4, 1024 << 4, 2048 << 4, 0xFFFF};
    EXPECT_EQ(ConvertDepth(GridOf(image, 5), 1, false), 32);
    EXPECT_EQ(LeadingBytes(image), (std::vector<uint8_t>{0, 1, 97, 180, 254}));
}

} // namespace
} // namespace omvi
