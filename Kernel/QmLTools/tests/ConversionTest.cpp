#include "QmLTools.h"

#include "Common/Dib/tests/TestImages.h"
#include "Platform/File.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace ImagingResult;

Bitmap Converted(const Bitmap& bitmap, int depth, BOOL grey)
{
    const DibPair pair = DibPair::Of(bitmap);
    HGLOBAL header, bits;
    EXPECT_EQ(LT_ConvertDIB(pair.header.Get(), pair.bits.Get(), &header, &bits, depth, grey), kSuccess);
    EXPECT_EQ(GlobalSize(header), depth == 8 ? 1064u : 44u);
    return TakeBitmap(header, bits);
}

/// Writes the stream to a file.
int Compress(const Bitmap& bitmap, WORD type, BOOL reverse, const std::string& path)
{
    const DibPair pair = DibPair::Of(bitmap);
    BYTE* stream = nullptr;
    int length = 0;
    const int result = LT_CompressImage(pair.header.Lock<BITMAPINFOHEADER>().data(), pair.bits.Lock<BYTE>().data(),
                                        type, 90, &stream, &length, reverse);
    if (stream)
    {
        const GlobalBlock block = GlobalBlock::Adopt(::GlobalHandle(stream));
        WriteWholeFile(path, std::as_bytes(std::span{stream, size_t(length)}));
        GlobalUnlock(block.Get());
    }
    return result;
}

TEST(QmLTools, ServesOnlyItsOwnVersion)
{
    WORD mine = 0;
    EXPECT_FALSE(LT_CheckVersion(257, &mine));
    EXPECT_EQ(mine, 256);
    EXPECT_TRUE(LT_CheckVersion(256, nullptr));
}

TEST(Conversion, KeepsTheColoursOrTurnsThemGrey)
{
    const Bitmap indexed = TestBitmap(ImageKind::Indexed, 7, 5);
    const Bitmap colour = Converted(indexed, 24, FALSE);
    EXPECT_EQ(RgbOf(colour), RgbOf(indexed));
    EXPECT_EQ(RgbOf(Converted(colour, 8, FALSE)), RgbOf(indexed));

    const Bitmap redAndBlue{
        .width = 2, .height = 1, .depth = 24, .bits = ToBytes(AsBytes(std::array<BYTE, 6>{0, 0, 255, 255}))};
    EXPECT_EQ(RgbOf(Converted(redAndBlue, 8, TRUE)), "\x4C\x4C\x4C\x1D\x1D\x1D");
    EXPECT_EQ(RgbOf(Converted(redAndBlue, 24, TRUE)), "\x4C\x4C\x4C\x1D\x1D\x1D");

    const DibPair pair = DibPair::Of(colour);
    HGLOBAL header = &header, bits = &bits;
    EXPECT_EQ(LT_ConvertDIB(pair.header.Get(), pair.bits.Get(), &header, &bits, 16, FALSE), kInvalidArgument);
    EXPECT_FALSE(header || bits);
}

TEST(Compression, MakesAJpegStreamInTheRowOrderAskedFor)
{
    const std::string path = ScratchFolder() + "stream.jpg";
    Bitmap bitmap = TestBitmap(ImageKind::Colour, 64, 48);
    ASSERT_EQ(Compress(bitmap, 1, TRUE, path), kSuccess);
    EXPECT_LE(WorstDifference(RgbOfFile(path), RgbOf(bitmap)), 12);
    ASSERT_EQ(Compress(bitmap, 1, FALSE, path), kSuccess);
    FlipRows(bitmap);
    EXPECT_LE(WorstDifference(RgbOfFile(path), RgbOf(bitmap)), 12);

    EXPECT_EQ(Compress(bitmap, 2, FALSE, path), kInvalidArgument);
    EXPECT_EQ(Compress(TestBitmap(ImageKind::Grey16), 1, FALSE, path), kInvalidArgument);
}

TEST(Decompression, WritesOnlyAStreamThatFitsTheCallersBuffer)
{
    const std::string path = ScratchFolder() + "stream.jpg";
    const Bitmap bitmap = TestBitmap(ImageKind::Grey);
    ASSERT_EQ(Compress(bitmap, 1, FALSE, path), kSuccess);
    const File file = File::Open(path);
    const LONG size = LONG(file.Size());

    std::string bits(16 * 16 * 3, '\0');
    const auto decompress = [&](LONG offset, LONG count, LONG width, LONG height, WORD depth) {
        const BITMAPINFOHEADER header{sizeof header, width, height, 1, depth};
        return LT_DecompressImage(HandleToLong(file.Get()), offset, count, &header,
                                  reinterpret_cast<BYTE*>(bits.data()));
    };
    EXPECT_EQ(decompress(0, size, 12, 16, 8), kOutOfMemory);
    EXPECT_EQ(decompress(0, size, 16, 8, 8), kOutOfMemory);
    EXPECT_EQ(decompress(0, size, 16, 12, 24), kOutOfMemory);
    EXPECT_EQ(decompress(1, size - 1, 16, 12, 8), kOutOfMemory);
    EXPECT_EQ(decompress(0, size + 1, 16, 12, 8), kFailure);
    EXPECT_EQ(decompress(-1, size, 16, 12, 8), kSeekFailed);
    EXPECT_EQ(decompress(0, 0, 16, 12, 8), kInvalidArgument);
    EXPECT_EQ(bits.find_first_not_of('\0'), bits.npos);

    ASSERT_EQ(decompress(0, size, 16, 16, 8), kSuccess);
    EXPECT_LE(WorstDifference(bits.substr(0, 16 * 12), AsText(bitmap.bits)), 6);
    EXPECT_EQ(bits.find_first_not_of('\0', 16 * 12), bits.npos);
}

} // namespace
} // namespace omvi
