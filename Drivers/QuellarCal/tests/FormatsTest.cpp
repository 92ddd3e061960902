#include "Conversions.h"
#include "Platform/ByteReader.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "ZlibWrap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace omvi
{
namespace
{

using Gains = std::vector<uint8_t>;

phantom::FlashCalibration SmallCalibration()
{
    return phantom::FlashCalibrationOf(phantom::MakeSensor(32, 20));
}

CZevCalibFile SmallZevFile()
{
    return {.date = "20240229",
            .serial = "05000123",
            .versionText = "A version text, 28 letters..",
            .binMode = kFullResolution,
            .gainRange = {0.25F, 2.0F},
            .map = {3, 2, {1, 2, 3, 4, 5, 6}},
            .defects = {.pixelDefects = {0, 2}, .rowDefects = {}, .columnDefects = {1}},
            .xml = "<a/>"};
}

Bytes With(Bytes bytes, size_t position, uint32_t value)
{
    std::memcpy(&bytes.at(position), &value, sizeof value);
    return bytes;
}

std::vector<uint32_t> WordsAt(ByteView bytes, size_t position, size_t count)
{
    return ByteReader{bytes.subspan(position)}.ReadArray<uint32_t>(count);
}

TEST(GainMap, BinsToTheExactTruncatedHarmonicMean)
{
    const GainMap map{7, 3, {93, 93, 10, 20, 0, 9, 1, //
                             93, 93, 30, 40, 9, 9, 1, //
                             1,  1,  1,  1,  1, 1, 1}};
    EXPECT_EQ(Bin2x2(map, 0).bytes, (Gains{93, 19, 0}));
    EXPECT_EQ(Bin2x2(map, 30).bytes, (Gains{93, 30, 3})) << "a zero that is no defect counts as 1";
    EXPECT_EQ(Bin2x2({2, 2, Gains(4, 255)}, 0).bytes, Gains{255});
}

TEST(GainMap, ListsAPixelOfADeadLineOnlyWithThatLine)
{
    GainMap map{4, 3, {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}};
    EmbedDefects(map, {.pixelDefects = {11, 4, 3, 12, -1}, .rowDefects = {1, 3}, .columnDefects = {2, 4}});
    EXPECT_EQ(map.bytes, (Gains{1, 5, 0, 0, 0, 0, 0, 0, 5, 5, 0, 0}));
    EXPECT_EQ(FindDefects(map), (DefectLists{{}, {1}, {2, 3}}));
    map.bytes[3] = 5;
    EXPECT_EQ(FindDefects(map), (DefectLists{{11}, {1}, {2}}));
}

TEST(GainMap, PacksEachFactorAsItsFloat)
{
    const GainMap map{3, 1, {0, 242, 255}};
    std::vector<uint16_t> packed(3);
    PackGains(map, {0.47964122891426086F, 3.3950905799865723F}, packed);
    // In double the middle factor would lie above the rounding point, and pack to 13298.
    EXPECT_EQ(packed, (std::vector<uint16_t>{1965, 13297, 13906}));
}

TEST(FlashImage, IsWrittenAsTheSensorsMakerWritesIt)
{
    for (const auto& [versionText, xml] : {std::pair{"1.0", "<a/>"}, {"", "<a/>"}, {"1.0", ""}, {"", ""}})
    {
        auto calibration = SmallCalibration();
        calibration.versionText = versionText;
        calibration.xml = xml;
        const Bytes theirs = phantom::FlashImage(calibration);

        const Bytes ours = CCalibDataFlash::UncompressData(theirs).CompressData();

        const ByteView stream = ByteView{ours}.subspan(32);
        EXPECT_EQ(ToBytes(AsBytes(CZlibWrap::Uncompress(stream, SIZE_MAX).value())), phantom::FlashBody(calibration));
        const Bytes header = ToBytes(ByteView{theirs}.first(32));
        EXPECT_EQ(ToBytes(ByteView{ours}.first(32)),
                  With(With(header, 8, static_cast<uint32_t>(stream.size())), 28, CZlibWrap::Crc32(stream)));
    }
}

TEST(FlashImage, IsAcceptedWithWrongSignatureAndChecksums)
{
    const auto calibration = SmallCalibration();
    const Bytes image = phantom::FlashImage(calibration, With(With(phantom::FlashBody(calibration), 0, 1), 4, 1));
    EXPECT_EQ(CCalibDataFlash::UncompressData(With(With(image, 4, 0), 28, 0)).map.bytes, calibration.gainBytes);
}

TEST(FlashImage, GivesOnlyTextsThatAreWholeAndOfItsVersion)
{
    auto calibration = SmallCalibration();
    calibration.versionText = std::string{"1.0\0rest", 8};
    const Bytes body = phantom::FlashBody(calibration);

    const auto cut = CCalibDataFlash::UncompressData(
        phantom::FlashImage(calibration, With(body, body.size() - calibration.xml.size() - 4, UINT32_MAX)));
    EXPECT_EQ(cut.dllVersion, "1.0");
    EXPECT_EQ(cut.xmlData, "");

    calibration.version = 0x0100;
    const auto old = CCalibDataFlash::UncompressData(phantom::FlashImage(calibration));
    EXPECT_EQ(old.dllVersion + old.xmlData, "");
    EXPECT_EQ(old.map.bytes, calibration.gainBytes);
}

TEST(ZevFile, IsWrittenWithTheMakersOffsets)
{
    const Bytes file = SmallZevFile().Write();
    EXPECT_EQ(AsText(file).substr(0, 8), std::string_view("ZEV\0\2\1\0\0", 8));
    EXPECT_EQ(WordsAt(file, 8, 1).front(), 288U);
    EXPECT_EQ(FieldText(AsText(file).substr(16)), "20240229");
    EXPECT_EQ(WordsAt(file, 28, 18),
              (std::vector<uint32_t>{3, 2, 8, 6, 1, 256, 1, 4, 263, 0, 4, 0, 2, 4, 271, 4, 1, 283}));
    EXPECT_EQ(FieldText(AsText(file).substr(100)), "\1");
    EXPECT_EQ(FieldText(AsText(file).substr(102)), "05000123");
    EXPECT_EQ(WordsAt(file, 120, 2), (std::vector<uint32_t>{0x3E800000, 0x40000000}));
    EXPECT_EQ(FieldText(AsText(file).substr(128)), SmallZevFile().versionText);
    EXPECT_EQ(AsText(file).substr(256, 10), std::string_view("\6\0\0\0\1\2\3\4\5\6", 10));
    EXPECT_EQ(WordsAt(file, 266, 7), (std::vector<uint32_t>{1, 1, 0, 2, 0, 2, 4}));
    EXPECT_EQ(AsText(file).substr(294), "<a/>");
}

TEST(ZevFile, GetsADateWhenItHasNone)
{
    auto zev = SmallZevFile();
    zev.date.clear();
    const std::string date = CZevCalibFile::Read(zev.Write())->date;
    EXPECT_EQ(date.size(), 8U);
    EXPECT_GT(date, "20240229");
}

TEST(ZevFile, IsRefusedWhenCutOrLying)
{
    const Bytes file = SmallZevFile().Write();
    for (size_t size = 0; size <= file.size(); ++size)
    {
        const bool endsBeforeXml = size >= 290 && size < 294;
        EXPECT_EQ(CZevCalibFile::Read(ByteView{file}.first(size)).has_value(), endsBeforeXml || size == file.size())
            << size;
    }
    const std::pair<const char*, Bytes> lies[] = {
        {"magic", With(file, 0, 0x0156455A)},
        {"no width", With(file, 28, 0)},
        {"more pixels than data", With(file, 32, 3)},
        {"a product that wraps", With(With(file, 28, 0x10000), 32, 0x10000)},
        {"two data sizes", With(file, 256, 7)},
        {"huge data", With(With(file, 40, UINT32_MAX), 256, UINT32_MAX)},
        {"two column counts", With(file, 52, 2)},
        {"a huge list", With(With(file, 76, 0x40000001), 278, 0x40000001)},
    };
    for (const auto& [name, lie] : lies)
        EXPECT_FALSE(CZevCalibFile::Read(lie)) << name;
}

TEST(ZevFile, EndsEachTextAtItsField)
{
    Bytes file = SmallZevFile().Write();
    const auto fill = [&](size_t from, size_t to, char letter) { std::memset(&file.at(from), letter, to - from); };
    fill(16, 28, 'D');
    fill(102, 120, 'S');
    fill(128, 256, 'V');
    const CZevCalibFile zev = CZevCalibFile::Read(file).value();
    EXPECT_EQ(std::tie(zev.date, zev.serial, zev.versionText),
              std::tuple(std::string(10, 'D'), std::string(18, 'S'), std::string(28, 'V')));
}

TEST(ZevFile, DoesWithoutAnXmlTextOfAnotherLength)
{
    EXPECT_EQ(CZevCalibFile::Read(With(SmallZevFile().Write(), 88, 5)).value().xml, "");
}

} // namespace
} // namespace omvi
