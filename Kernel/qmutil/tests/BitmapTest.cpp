#include "QmUtil.h"

#include "Platform/GlobalBlock.h"

#include <numeric>

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;

constexpr size_t kPaletteHeaderSize = 1064;

template <class T>
std::vector<T> Counting(size_t count, T first = 0)
{
    std::vector<T> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

struct Shrinking
{
    Shrinking(LONG width, LONG height, WORD depth, ByteView table, ByteView pixels)
        : header{sizeof(BITMAPINFOHEADER) + table.size()}, bits{GlobalBlock::CopyOf(pixels)}
    {
        header.Lock<BITMAPINFOHEADER>().front() = {sizeof(BITMAPINFOHEADER), width, height, 1, depth};
        std::ranges::copy(table, header.Lock().data() + sizeof(BITMAPINFOHEADER));
    }

    bool To(int width, int height, int depth, bool applyTable = false)
    {
        HGLOBAL outHeader = newHeader.Release();
        HGLOBAL outBits = newBits.Release();
        const bool done =
            CreateShrinkedDIB(header.Get(), bits.Get(), height, width, depth, &outHeader, &outBits, applyTable);
        newHeader.Reset(outHeader);
        newBits.Reset(outBits);
        return done;
    }

    template <class T = uint8_t>
    std::vector<T> Pixels() const
    {
        const auto pixels = newBits.Lock<T>();
        return {pixels.begin(), pixels.end()};
    }

    auto Format() const
    {
        const BITMAPINFOHEADER made = newHeader.Lock<BITMAPINFOHEADER>().front();
        return std::tuple{made.biWidth, made.biHeight, made.biBitCount, made.biSizeImage, newHeader.Size()};
    }

    uint32_t Colour(size_t index) const { return newHeader.Lock<uint32_t>()[sizeof(BITMAPINFOHEADER) / 4 + index]; }

    GlobalBlock header;
    GlobalBlock bits;
    GlobalBlock newHeader{1};
    GlobalBlock newBits{1};
};

TEST(Shrinking, PicksRowsAndColumnsAndKeepsThePalette)
{
    const auto palette = Counting<uint32_t>(256, 0x102030);
    Shrinking image{8, 8, 8, AsBytes(palette), AsBytes(Counting<uint8_t>(64))};
    ASSERT_TRUE(image.To(4, 4, 8));
    EXPECT_THAT(image.Pixels(), ElementsAre(0, 2, 6, 7, 16, 18, 22, 23, 48, 50, 54, 55, 56, 58, 62, 63));
    EXPECT_EQ(image.Format(), std::tuple(4, 4, 8, 16u, kPaletteHeaderSize));
    EXPECT_EQ(image.Colour(255), palette[255]);

    ASSERT_TRUE(image.To(8, 8, 0));
    EXPECT_EQ(image.Pixels(), Counting<uint8_t>(64));
    EXPECT_EQ(image.Format(), std::tuple(8, 8, 8, 64u, kPaletteHeaderSize));
}

TEST(Shrinking, SkipsThePaddingOfRows)
{
    Shrinking image{5, 4, 8, {}, AsBytes(Counting<uint8_t>(32))};
    ASSERT_TRUE(image.To(4, 4, 8));
    EXPECT_THAT(image.Pixels(), ElementsAre(0, 2, 4, 4, 8, 10, 12, 12, 16, 18, 20, 20, 24, 26, 28, 28));
}

TEST(Shrinking, SixteenBitsBecomeGreyWithOrWithoutTheirTable)
{
    auto inverse = Counting<uint16_t>(65536);
    std::ranges::reverse(inverse);
    Shrinking image{4, 4, 16, AsBytes(inverse), AsBytes(std::vector<uint16_t>(16, 0x12F0))};
    image.header.Lock<BITMAPINFOHEADER>().front().biClrUsed = 65536;
    for (const bool applyTable : {false, true})
    {
        ASSERT_TRUE(image.To(4, 4, 8, applyTable));
        EXPECT_EQ(image.newHeader.Lock<BITMAPINFOHEADER>().front().biClrUsed, 0u);
        EXPECT_EQ(image.Pixels(), std::vector<uint8_t>(16, applyTable ? 0xED : 0x12));
        EXPECT_EQ(image.Format(), std::tuple(4, 4, 8, 16u, kPaletteHeaderSize));
        EXPECT_EQ(image.Colour(0x12), 0x121212u);
    }
    ASSERT_TRUE(image.To(4, 4, 0, true));
    EXPECT_EQ(image.Pixels<uint16_t>(), std::vector<uint16_t>(16, 0xED0F));
    EXPECT_EQ(image.Format(), std::tuple(4, 4, 16, 32u, kPaletteHeaderSize));
}

TEST(Shrinking, FewColoursAreKeptExactly)
{
    const auto pixels = Counting<uint8_t>(48);
    Shrinking image{4, 4, 24, {}, AsBytes(pixels)};
    ASSERT_TRUE(image.To(4, 4, 24));
    EXPECT_EQ(image.Pixels(), pixels);
    EXPECT_EQ(image.Format(), std::tuple(4, 4, 24, 48u, sizeof(BITMAPINFOHEADER)));

    ASSERT_TRUE(image.To(4, 4, 8));
    for (size_t index = 0; index < 16; ++index)
        EXPECT_EQ(image.Colour(image.Pixels().at(index)), 0x020100 + 0x030303 * index);
    image.newHeader.Reset();
    EXPECT_FALSE(image.To(4, 4, 8));
    EXPECT_TRUE(image.To(4, 4, 24));
}

TEST(Shrinking, RefusesBadSizesAndLyingBitmaps)
{
    Shrinking image{8, 8, 8, {}, Bytes(64)};
    for (const auto& [width, height, depth] :
         {std::tuple{6, 4, 8}, {4, 0, 8}, {-4, 4, 8}, {12, 4, 8}, {4, 12, 8}, {4, 4, 16}})
        EXPECT_FALSE(image.To(width, height, depth)) << width << " x " << height;
    EXPECT_FALSE(Shrinking(8, 8, 8, {}, Bytes(32)).To(4, 4, 8));
    EXPECT_FALSE(Shrinking(4, 4, 16, Bytes(1024), Bytes(32)).To(4, 4, 8, true));
}

TEST(Copies, OfBlocksAndPalettes)
{
    const auto bytes = Counting<uint8_t>(37);
    const auto copy = GlobalBlock::Adopt(CopyHandle(GlobalBlock::CopyOf(AsBytes(bytes)).Get()));
    EXPECT_TRUE(std::ranges::equal(copy.Lock<uint8_t>(), bytes));
    EXPECT_EQ(CopyHandle(nullptr), nullptr);

    const RGBQUAD source[2]{{1}, {2}};
    RGBQUAD target[2]{{3}, {4}}, backup[2]{};
    CopyPalette(source, target, backup, 1);
    EXPECT_THAT((std::vector{target[0].rgbBlue, target[1].rgbBlue, backup[0].rgbBlue, backup[1].rgbBlue}),
                ElementsAre(1, 4, 3, 0));
}

} // namespace
} // namespace omvi
