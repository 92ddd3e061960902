#include "Drivers/OmbrikUSB/DefectSearch.h"
#include "Drivers/OmbrikUSB/FlatField.h"

#include <gmock/gmock.h>

namespace omvi::ombrik
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Gray, with rectangles of other values.
struct Field
{
    int32_t width;
    int32_t height;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(static_cast<size_t>(width * height), 1000);

    PixelGrid<uint16_t> Grid() { return {pixels.data(), width, height}; }

    Field& Paint(int32_t left, int32_t top, int32_t columns, int32_t rows, uint16_t value = 0)
    {
        for (int32_t y = top; y < top + rows; ++y)
            std::ranges::fill(Grid().Row(y).subspan(left, columns), value);
        return *this;
    }

    FlatFieldAnalysis Analyze() const { return AnalyzeFlatField(pixels, width, height); }
};

TEST(FlatField, AColumnIsJudgedByFortyOfThe49PixelsAtOneEnd)
{
    // So high that none of these is a tenth of its column.
    const DefectLists defects = Field{60, 600}
                                    .Paint(10, 0, 1, 41)
                                    .Paint(20, 0, 1, 40)
                                    .Paint(30, 560, 1, 40, 4000)
                                    .Paint(40, 561, 1, 39)
                                    .Paint(50, 1, 1, 45)
                                    .Analyze()
                                    .defects;
    EXPECT_THAT(defects.columnDefects, ElementsAre(10, 30));
    EXPECT_THAT(defects.pixelDefects, SizeIs(40 + 39 + 45));
}

TEST(FlatField, ALineOfWhichMoreThanATenthIsBadIsListedInPlaceOfItsPixels)
{
    const FlatFieldAnalysis analysis =
        Field{100, 80}.Paint(5, 30, 1, 9).Paint(40, 2, 11, 1).Paint(9, 50, 1, 8).Analyze();
    EXPECT_THAT(analysis.defects.columnDefects, ElementsAre(5));
    EXPECT_THAT(analysis.defects.rowDefects, ElementsAre(2));
    EXPECT_THAT(analysis.defects.pixelDefects, SizeIs(8));
    EXPECT_FLOAT_EQ(analysis.gains[30 * 100 + 5], 0.999f);
}

TEST(FlatField, ListsStopAtTheirLimitsAndAFullOneIsCollectedAgain)
{
    EXPECT_THAT((Field{600, 60}.Paint(100, 0, 33, 60).Analyze().defects.columnDefects), SizeIs(32));

    // The rows fill the pixel list before the single pixel is reached.
    const DefectLists defects = Field{1100, 200}.Paint(30, 20, 1030, 4).Paint(7, 150, 1, 1).Analyze().defects;
    EXPECT_THAT(defects.rowDefects, ElementsAre(20, 21, 22, 23));
    EXPECT_THAT(defects.pixelDefects, ElementsAre(150 * 1100 + 7));
}

TEST(FlatField, AnImageSmallerThanTheProbeIsNotReadPastItsEnd)
{
    EXPECT_THAT((Field{3, 3}.Paint(0, 0, 1, 3).Analyze().defects.columnDefects), testing::Contains(0));
    EXPECT_THAT((Field{1, 1}.Analyze().gains), ElementsAre(1.f));
}

TEST(DefectUpdate, SparesTheWindowNearTheUpperRightCorner)
{
    Field field{200, 200};
    field.Paint(175, 9, 16, 17).Paint(174, 9, 1, 1).Paint(190, 26, 1, 1);
    DefectLists defects;
    AddDefectsFromImage(field.Grid(), defects);
    EXPECT_THAT(defects.pixelDefects, ElementsAre(9 * 200 + 174, 26 * 200 + 190));
    EXPECT_THAT(defects.columnDefects, IsEmpty());
}

TEST(DefectUpdate, GoesOnWhileItsListIsFullAndEndsOnAnImageOfZeros)
{
    Field rows{1100, 200};
    DefectLists defects;
    AddDefectsFromImage(rows.Paint(0, 40, 1100, 9).Grid(), defects);
    EXPECT_THAT(defects.rowDefects, SizeIs(9));
    EXPECT_THAT(defects.pixelDefects, IsEmpty());

    Field black{300, 300};
    defects = {};
    AddDefectsFromImage(black.Paint(0, 0, 300, 300).Grid(), defects);
    EXPECT_THAT(defects.pixelDefects, SizeIs(4096));
}

} // namespace
} // namespace omvi::ombrik
