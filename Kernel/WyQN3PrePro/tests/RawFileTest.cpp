#include "Platform/ByteWriter.h"

#include "RawFile.h"

#include <gtest/gtest.h>

namespace omvi::prepro
{
namespace
{

/// Two pixels and two chunks, of which the second is the image data.
Bytes RawFileWithChunksIn(std::endian order)
{
    ByteWriter file{order};
    file.WriteText(std::string_view{"IM\3\0\2\0\1\0\0\0\0\0\4", 13}, 64);
    file.WriteText("abc\x01\x02\x03\x04", 7);
    file.Write<uint16_t>(0xFEFF);
    file.WriteArray<uint32_t>(std::array{0x300u, 14u, 0x70000u});
    file.Write<uint16_t>(0xFEFF);
    file.WriteArray<uint32_t>(std::array{0x70000u, 62u, 0u, 5u, 2u});
    file.WriteText(std::string_view{"123\0f\0a.k\0", 10}, 10);
    file.WriteArray<uint32_t>(std::array{16u, 4u, 3u});
    file.WriteText("o", 2);
    file.WriteArray<uint32_t>(std::array{1u, 2u, 3u, 4u});
    return file.Take();
}

TEST(RawFile, IsReadInEitherByteOrderAndWrittenTheSameWay)
{
    const Bytes little = RawFileWithChunksIn(std::endian::little);
    for (const Bytes& bytes : {little, RawFileWithChunksIn(std::endian::big)})
    {
        const std::optional<RawFile> file = ParseRawFile(bytes);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->pixels, (std::vector<uint16_t>{0x0201, 0x0403}));
        const QN3IMAGEDATA& record = file->record;
        EXPECT_EQ(std::tie(record.sensorType, record.hardBinning, record.bitDepth, record.softBinning),
                  std::tuple(5, 2, 16, 3));
        EXPECT_EQ(record.serialNumber + " " + record.calibrationFile, "123 a.k");
        EXPECT_EQ(record.roi, (Rect{1, 2, 3, 4}));
        EXPECT_EQ(EncodeImageDataChunk(record), Bytes(little.end() - 62, little.end()));
    }
}

TEST(RawFile, IsRefusedWhenCutOrLying)
{
    const Bytes whole = RawFileWithChunksIn(std::endian::little);
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ParseRawFile(ByteView{whole}.first(size))) << size;

    const std::tuple<const char*, size_t, uint32_t> lies[] = {
        {"magic", 0, 0x0003'4D4A},      {"comment length", 2, 0x0002'0101},
        {"no width", 4, 0x0001'0000},   {"huge size", 4, 0x8001'FFFF},
        {"8-bit pixels", 12, 1},        {"short chunk", 77, 9},
        {"long chunk", 77, 0xFFFFFFFF}, {"short payload", 91, 25},
    };
    for (const auto& [what, position, value] : lies)
    {
        ByteWriter file;
        file.WriteBytes(whole);
        file.Patch<uint32_t>(position, value);
        EXPECT_FALSE(ParseRawFile(file.View())) << what;
    }
}

} // namespace
} // namespace omvi::prepro
