#include "Drivers/Common/Calibration/PostProcess.h"
#include "Platform/File.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

#include <cstring>
#include <numeric>

namespace omvi
{
namespace
{

using namespace testing;

class CalibDataSet : public Test
{
protected:
    static constexpr size_t kWidthAt = 31;
    static constexpr size_t kValueAAt = 48;

    void SetUp() override { WriteWholeFile(path, file); }

    void Patch(size_t position, int32_t value)
    {
        std::memcpy(&file.at(position), &value, sizeof value);
        WriteWholeFile(path, file);
    }

    /// Makes the version text the file's only item.
    void DropTextAndDefects()
    {
        file.erase(file.begin() + 128 + 2 * sensor.gains.size() + 2, file.end() - 17);
        WriteWholeFile(path, file);
    }

    const phantom::Sensor sensor = phantom::MakeSensor(48, 32);
    Bytes file = phantom::SensorFile(sensor);
    const std::string path = ScratchFolder() + "phantom.kgf";
    const std::string copy = ScratchFolder() + "copy.kgf";
    CCalibDataSet set;
};

TEST_F(CalibDataSet, ReadsAFileAndWritesTheSameBytes)
{
    Patch(kValueAAt, 11);
    Patch(kValueAAt + 4, 22);
    ASSERT_EQ(set.ReadKGF(path), 0);
    EXPECT_EQ(std::tie(set.width, set.height, set.valueA, set.valueB), std::tuple(48, 32, 11, 22));
    EXPECT_EQ(std::tie(set.serial, set.versionText, set.calibText, set.fileName),
              std::tuple("05000123", "Phantom 1.0", "Phantom calibration", path));
    EXPECT_THAT(set.gainMap, Pointwise(FloatNear(0.5F / 4096), sensor.gains));
    EXPECT_EQ(set.Defects(), (DefectLists{sensor.deadPixels, sensor.deadRows, sensor.deadColumns}));

    WriteTextFile(copy, "in the way");
    ASSERT_EQ(set.WriteKGF(copy), 0);
    EXPECT_EQ(ReadWholeFile(copy), file);
    EXPECT_EQ(set.fileName, copy);
}

TEST_F(CalibDataSet, KeepsNothingOfTheFileReadBefore)
{
    ASSERT_EQ(set.ReadKGF(path), 0);
    CCalibDataSet withoutText = set;
    withoutText.calibText.clear();
    withoutText.serial = "0123456789abcdefgh";
    ASSERT_EQ(withoutText.WriteKGF(copy), 0);

    ASSERT_EQ(set.ReadKGF(copy), 0);
    EXPECT_EQ(set.calibText, "");
    EXPECT_EQ(set.serial, "0123456789abcde");
    EXPECT_EQ(set.rowDefects, sensor.deadRows);

    DropTextAndDefects();
    ASSERT_EQ(set.ReadKGF(path), 0);
    EXPECT_EQ(set.Defects(), DefectLists{});
}

TEST_F(CalibDataSet, IsUnchangedByAFailedRead)
{
    ASSERT_EQ(set.ReadKGF(path), 0);
    EXPECT_EQ(set.ReadKGF(""), 1);
    EXPECT_EQ(set.ReadKGF(copy), 2);
    WriteWholeFile(copy, ByteView{file}.first(1000));
    EXPECT_EQ(set.ReadKGF(copy), 5);
    for (const int32_t width : {47, 49, -48, 48 + (1 << 27)})
    {
        Patch(kWidthAt, width);
        EXPECT_EQ(set.ReadKGF(path), 101) << width;
    }
    EXPECT_EQ(std::tie(set.width, set.height, set.fileName), std::tuple(48, 32, path));
    EXPECT_EQ(set.gainMap.size(), sensor.gains.size());
}

TEST_F(CalibDataSet, WritesNoFileThatWouldBeWrong)
{
    EXPECT_EQ(set.WriteKGF(copy), 102);
    set.gainMap.resize(100 * 100);
    set.width = 100;
    set.height = 99;
    EXPECT_EQ(set.WriteKGF(copy), 101);
    set.height = 100;
    set.pixelDefects.resize(8190);
    std::iota(set.pixelDefects.begin(), set.pixelDefects.end(), 0);
    EXPECT_EQ(set.WriteKGF(copy), 1);
    EXPECT_FALSE(FileExists(copy));

    set.pixelDefects.pop_back();
    EXPECT_EQ(set.WriteKGF(copy), 0);
}

class PostProcess : public CalibDataSet
{
protected:
    CorrectionResult Correct(const CorrectionOptions& options)
    {
        CPostProcess process{PixelGrid{image.pixels.data(), image.width, image.height}};
        const CorrectionResult result = process.CorrectWithCalibration(path, options);
        flags = process.Flags();
        return result;
    }

    phantom::Frame image = phantom::Expose(sensor, phantom::Flat(48, 32, 2000));
    int32_t flags = -1;
};

TEST_F(PostProcess, MakesAFlatExposureFlat)
{
    EXPECT_EQ(Correct({.gain = true, .blemish = true}), CorrectionResult::Done);
    EXPECT_EQ(flags, 2 | 4);
    EXPECT_THAT(image.pixels, Each(AllOf(Gt(1950), Lt(2050))));
}

TEST_F(PostProcess, RunsOnlyThePassesAskedFor)
{
    const phantom::Frame raw = image;
    EXPECT_EQ(Correct({.keep12Bits = true}), CorrectionResult::Done);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(image, raw);

    EXPECT_EQ(Correct({.blemish = true}), CorrectionResult::Done);
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(image.At(0, 0), raw.At(0, 0));
    EXPECT_GT(image.At(0, sensor.deadRows[0]), 1000);
}

TEST_F(PostProcess, StillConvertsTheDepthWhenTheFileIsOfAnotherSize)
{
    image = phantom::Flat(32, 48, 0x1234);
    EXPECT_EQ(Correct({true, true, 0, true}), CorrectionResult::CalibrationUnusable);
    EXPECT_EQ(flags, 16);
    EXPECT_THAT(image.pixels, Each(0x0123));
}

} // namespace
} // namespace omvi
