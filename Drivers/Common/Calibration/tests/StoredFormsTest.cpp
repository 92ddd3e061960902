#include "Common/Image/DefectList.h"
#include "Drivers/Common/Calibration/CalibDataSet.h"
#include "Drivers/Common/Calibration/DefectBlock.h"
#include "Drivers/Common/Calibration/GainPacking.h"
#include "Simulators/Phantom/SensorFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omvi
{
namespace
{

TEST(GainPacking, RoundsToTheNearestStepAndSaturates)
{
    const std::pair<float, uint16_t> cases[] = {
        {0.0F, 0},          {0.99999F, 0x1000}, {1.5F, 0x1800},     {1.0001F, 0x1000}, {1.0002F, 0x1001},
        {15.9999F, 0xFFFF}, {16.5F, 0xFFFF},    {INFINITY, 0xFFFF}, {-1.0F, 0},        {NAN, 0},
    };
    for (const auto& [factor, packed] : cases)
        EXPECT_EQ(PackGain(factor), packed) << factor;
    EXPECT_EQ(UnpackGain(0x0800), 0.5F);
}

TEST(DefectBlock, IsWhatThePhantomsOwnWriterMakes)
{
    const phantom::Sensor sensor = phantom::MakeSensor(64, 48);
    const DefectLists defects{sensor.deadPixels, sensor.deadRows, sensor.deadColumns};
    EXPECT_EQ(EncodeDefectBlock(defects, 64, 48), phantom::DefectList(sensor));
    EXPECT_EQ(ParseDefectBlock(phantom::DefectList(sensor), 64), defects);
}

TEST(DefectBlock, TakesAPixelsNeighboursByIndexAcrossRowEnds)
{
    const auto entries = ParseDefectList(EncodeDefectBlock({{10, 9}, {}, {}}, 10, 4), DefectListSize::GroupCounts);
    EXPECT_EQ(entries, (std::vector<DefectEntry>{{0, 1, 0x7F}, {9, 0, 0xF7}}));
}

TEST(DefectBlock, LeavesOutWhatWouldNameAnotherPlace)
{
    EXPECT_EQ(ParseDefectBlock(EncodeDefectBlock({{-3, 5}, {65537}, {-1, 2}}, 10, 4), 10), (DefectLists{{5}, {}, {2}}));
}

TEST(DefectBlock, YieldsOnlyTheWholeEntriesOfKnownKindsThatItHolds)
{
    const DefectEntry entries[] = {
        {3, 1}, {7, 7, 0, DefectKind{3}}, {0, 2, 0, DefectKind::Row}, {4, 0, 0, DefectKind::Column}};
    const Bytes block = EncodeDefectList(entries);
    EXPECT_EQ(ParseDefectBlock(ByteView{block}.first(block.size() - 1), 10), (DefectLists{{13}, {2}, {}}));
    EXPECT_EQ(ParseDefectBlock(ByteView{block}.first(21), 10), DefectLists{});
}

TEST(CalibFilePath, JoinsFolderAndSerialAndStaysInsideTheFolder)
{
    EXPECT_EQ(MakeCalibFilePath("C:\\Cal", "42"), "C:\\Cal\\142.KGF");
    EXPECT_EQ(MakeCalibFilePath("C:\\Cal\\", ""), "C:\\Cal\\1.KGF");
    EXPECT_EQ(MakeCalibFilePath("C:", "42"), "C:142.KGF");
    for (const char* serial : {"\\..\\42", "/../42", "4:2"})
        EXPECT_EQ(MakeCalibFilePath("C:\\Cal", serial), "");
}

} // namespace
} // namespace omvi
