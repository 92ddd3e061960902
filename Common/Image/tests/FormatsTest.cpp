#include "Common/Image/DefectList.h"
#include "Common/Image/ImgHeader.h"
#include "Simulators/Phantom/SensorFile.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace std::string_literals;

TEST(ImgHeader, HasItsFieldsInTheirPlacesAndAnnouncesSizesBeyond32Bits)
{
    const std::string bytes = "IM\x00\x01\xFF\xFF\xFE\xFF\0\0\0\0\x02\0"s + std::string(50, '\0');
    ByteWriter writer;
    WriteImgHeader(writer, {.commentLength = 256, .width = 65535, .height = 65534});
    EXPECT_EQ(AsText(writer.View()), bytes);

    ByteReader reader{AsBytes(bytes)};
    const ImgHeader header = ReadImgHeader(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(header.hasMagic);
    EXPECT_EQ(header.commentLength, 256);
    EXPECT_EQ(header.PixelBytes(), 2ull * 65535 * 65534);
}

TEST(DefectList, IsReadAndWrittenAsTheSensorsHaveIt)
{
    const phantom::Sensor sensor{
        .width = 40, .height = 30, .deadPixels = {7 * 40 + 5}, .deadRows = {8}, .deadColumns = {20}};
    const std::vector<DefectEntry> entries{
        {5, 7, 0x8F, DefectKind::Pixel, 1},
        {0, 8, 0x22, DefectKind::Row, 40},
        {20, 0, 0x88, DefectKind::Column, 30},
    };
    const Bytes list = phantom::DefectList(sensor);

    EXPECT_EQ(EncodeDefectList(entries), list);
    EXPECT_EQ(ParseDefectList(list, DefectListSize::GroupCounts), entries);
    EXPECT_EQ(ParseDefectList(list, DefectListSize::ByteLength), entries);

    const ByteView cut = ByteView{list}.first(list.size() - 1);
    EXPECT_THROW(ParseDefectList(cut, DefectListSize::GroupCounts), TruncatedInput);
    EXPECT_EQ(ParseDefectList(cut, DefectListSize::ByteLength).size(), 2u);
}

} // namespace
} // namespace omvi
