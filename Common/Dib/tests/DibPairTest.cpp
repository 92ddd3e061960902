#include "Common/Dib/DibPair.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

/// Three samples a row, so that the rows of both depths need padding.
Bitmap Inverting16BitImage()
{
    Bitmap bitmap{3, 2, 16, 50000, 25000};
    for (size_t i = 0; i < kLookupTableLength; ++i)
        bitmap.lookupTable.push_back(static_cast<uint16_t>(~i));
    bitmap.bits = ToBytes(AsBytes(std::array<uint16_t, 6>{0x0000, 0x01FF, 0x0200, 0x8000, 0xFE01, 0xFFFF}));
    return bitmap;
}

TEST(DibPair, IsReducedThroughItsTableWithinTheSameHandles)
{
    const DibPair pair = DibPair::Of(Inverting16BitImage());
    EXPECT_EQ(pair.header.Size(), 131112u);

    ReduceTo8Bits(pair.header.Get(), pair.bits.Get());

    EXPECT_EQ(pair.header.Size(), 1064u);
    EXPECT_EQ(pair.bits.Size(), 8u);
    EXPECT_EQ(pair.header.Lock<BITMAPINFOHEADER>()[0].biSizeImage, 8u);
    const Bitmap reduced = ToBitmap(pair.header.Get(), pair.bits.Get()).value();
    EXPECT_EQ(AsText(reduced.bits), std::string_view("\xFF\xFE\xFD\x7F\x01\x00", 6));
    EXPECT_EQ(reduced.palette, kGreyPalette);
    EXPECT_EQ(reduced.yPelsPerMeter, 25000);
}

TEST(DibPair, ThatIsTopDownIsReducedAndStaysSo)
{
    const DibPair pair = DibPair::Of(Inverting16BitImage());
    pair.header.Lock<BITMAPINFOHEADER>()[0].biHeight = -2;

    EXPECT_TRUE(ReduceTo8Bits(pair.header.Get(), pair.bits.Get()));

    EXPECT_EQ(pair.header.Lock<BITMAPINFOHEADER>()[0].biHeight, -2);
    EXPECT_EQ(AsText(pair.bits.Lock()).substr(4, 2), "\x7F\x01");
}

TEST(DibPair, WithABlockThatIsTooSmallIsNeitherReadNorReduced)
{
    const DibPair pair = DibPair::Of(Inverting16BitImage());
    const GlobalBlock shortBits{15};
    const GlobalBlock shortHeader = GlobalBlock::CopyOf(pair.header.Lock().first(1064));

    EXPECT_FALSE(ToBitmap(pair.header.Get(), shortBits.Get()));
    EXPECT_FALSE(ToBitmap(shortHeader.Get(), pair.bits.Get()));
    EXPECT_FALSE(ToBitmap(HGLOBAL{}, pair.bits.Get()));
    EXPECT_FALSE(ReduceTo8Bits(pair.header.Get(), shortBits.Get()));
    EXPECT_EQ(pair.header.Lock<BITMAPINFOHEADER>()[0].biBitCount, 16);
}

} // namespace
} // namespace omvi
