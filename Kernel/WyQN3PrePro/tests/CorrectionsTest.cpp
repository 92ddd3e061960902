#include "BlemishCorrection.h"
#include "CutCorners.h"
#include "Frames.h"
#include "LevelCorrections.h"
#include "LineCorrections.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace omvi::prepro
{
namespace
{

TEST(LevelCorrections, GainTruncatesSaturatesAndNeedsAMapThatCoversTheImage)
{
    const Pixels gains{4096, 6143, 8192, 1};
    Frame image{3, 1, {1234, 1000, 40000}};
    EXPECT_FALSE(DoGainCorrection(ViewOf(image), {gains.data(), 2, 2}));
    EXPECT_TRUE(DoGainCorrection(ViewOf(image), {gains.data(), 4, 1}));
    EXPECT_EQ(image.pixels, (Pixels{1234, 1499, 65535}));
}

TEST(LevelCorrections, DarkOffsetStaysInRangeAndIsIgnoredBeyond1000)
{
    Frame image{3, 1, {999, 1500, 65535}};
    EXPECT_FALSE(SubtractDarkFrameCorrectionOffset(ViewOf(image), 1001));
    EXPECT_FALSE(SubtractDarkFrameCorrectionOffset(ViewOf(image), -1001));
    EXPECT_TRUE(SubtractDarkFrameCorrectionOffset(ViewOf(image), -12));
    EXPECT_EQ(image.pixels, (Pixels{1011, 1512, 65535}));
    image.pixels[0] = 999;
    EXPECT_TRUE(SubtractDarkFrameCorrectionOffset(ViewOf(image), 1000));
    EXPECT_EQ(image.pixels, (Pixels{0, 512, 64535}));
}

TEST(LevelCorrections, TheValkotCubeIsClippedToTheImage)
{
    Frame image = Flat(11, 30, 95);
    InvertValkotCube(ViewOf(image));
    EXPECT_EQ(std::ranges::count(image.pixels, 4000), 2 * 15);
    EXPECT_EQ(image.At(9, 10), 4000);
    EXPECT_EQ(image.At(10, 24), 4000);
}

TEST(BlemishCorrection, APixelTakesTheMeanOfItsMaskedNeighboursInMemory)
{
    const struct
    {
        DefectEntry defect;
        uint16_t expected;
    } cases[] = {
        {{1, 1, 0x01}, 10},
        {{1, 1, 0x02}, 20},
        {{1, 1, 0x04}, 31},
        {{1, 1, 0x08}, 60},
        {{1, 1, 0x10}, 90},
        {{1, 1, 0x20}, 80},
        {{1, 1, 0x40}, 70},
        {{1, 1, 0x80}, 40},
        {{1, 1, 0x06}, 25},
        {{0, 1, 0x80}, 31}, // the end of the row before
        {{0, 0, 0x80}, 10}, // nothing before the first pixel
        {{2, 2, 0x08}, 90}, // nothing behind the last
        {{1, 1, 0xFF, DefectKind{7}}, 999},
    };
    for (const auto& [defect, expected] : cases)
    {
        Frame image{3, 3, {10, 20, 31, 40, 999, 60, 70, 80, 90}};
        DoBlemishCorrection(ViewOf(image), std::array{DefectEntry{3, 0, 0xFF}, DefectEntry{0, 3, 0xFF}, defect});
        EXPECT_EQ(image.At(defect.x, defect.y), expected) << defect.x << defect.y << +defect.neighbourMask;
    }
}

TEST(BlemishCorrection, AClusterFillsFromOutsideInFortyPassesAtMost)
{
    // Listed towards the only sound pixel, so that each pass fills one more.
    Frame image = Flat(43, 1, 700);
    std::vector<DefectEntry> defects;
    for (uint16_t x = 0; x < 42; ++x)
        defects.push_back({x, 0});
    DoBlemishCorrection(ViewOf(image), defects);
    Pixels expected(43, 700);
    expected[0] = expected[1] = 0;
    EXPECT_EQ(image.pixels, expected);
}

TEST(BlemishCorrection, LinesAreInterpolatedBetweenTheNearestUnlistedOnes)
{
    const Frame faulty{2, 8, {1, 1, 2, 2, 100, 100, 3, 3, 4, 4, 401, 401, 500, 500, 5, 5}};
    const Frame expected{2, 8, {1, 100, 2, 100, 100, 100, 3, 200, 4, 300, 401, 401, 500, 500, 5, 500}};
    std::vector<DefectEntry> rows, columns;
    for (const uint16_t line : {0, 1, 3, 4, 7})
    {
        rows.push_back({1, line, 0, DefectKind(1 + line % 3 * 2), 65535});
        columns.push_back({line, 1, 0, DefectKind(2 + line % 3 * 2), 65535});
    }

    Frame image = faulty;
    DoBlemishCorrection(ViewOf(image), rows);
    EXPECT_EQ(image.pixels, expected.pixels);

    image = Turned(Flipped(faulty), 1);
    DoBlemishCorrection(ViewOf(image), columns);
    EXPECT_EQ(image.pixels, Turned(Flipped(expected), 1).pixels);
}

TEST(LineCorrections, LinesThatStandOutByMoreThanTheThresholdAreReplaced)
{
    const Frame faulty{10, 1, {0, 101, 60, 100, 100, 59, 103, 103, 144, 100}};
    const Frame expected{10, 1, {0, 30, 60, 100, 100, 101, 103, 103, 101, 100}};
    for (const int turns : {0, 1})
    {
        Frame image = Turned(faulty, turns);
        AutoCorrectDefectRowCols(ViewOf(image), 40);
        EXPECT_EQ(image.pixels, Turned(expected, turns).pixels);
    }
    Frame image = faulty;
    AutoCorrectDefectRowCols(ViewOf(image), 0);
    EXPECT_EQ(image, faulty);
}

TEST(LineCorrections, OnlyTheFirstOfTheDeepestDipsIsADarkCurrentArtifact)
{
    const Frame faulty{8, 1, {0, 100, 87, 110, 100, 87, 100, 0}};
    Frame image = faulty;
    RemoveDarkCurrentArtifact(ViewOf(image), 13);
    RemoveDarkCurrentArtifact(ViewOf(image), 0);
    EXPECT_EQ(image, faulty);
    RemoveDarkCurrentArtifact(ViewOf(image), 12);
    EXPECT_EQ(image.pixels, (Pixels{0, 100, 105, 110, 100, 87, 100, 0}));
}

TEST(CutCorners, OnlyTheMaskedTrianglesAreZero)
{
    const auto masked = [](CutCorners corners, uint32_t size) {
        Frame image = Flat(5, 4, 0);
        DoMaskOutCutCorners(ViewOf(image), corners, size);
        std::string picture;
        for (const uint16_t pixel : image.pixels)
            picture += std::to_string(pixel) + (picture.size() % 6 == 4 ? "|" : "");
        return picture;
    };
    EXPECT_EQ(masked(CutCorners::Left, 2), "00111|01111|01111|00111|");
    EXPECT_EQ(masked(CutCorners::Bottom, 2), "11111|11111|01110|00100|");
    EXPECT_EQ(masked(CutCorners::Left, 3), "11111|11111|11111|11111|");
    EXPECT_EQ(masked(CutCorners::None, 2), "11111|11111|11111|11111|");
}

} // namespace
} // namespace omvi::prepro
