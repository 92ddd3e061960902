#include "Platform/Encoding.h"
#include "Platform/GlobalBlock.h"
#include "WyImaging.h"

#include <gmock/gmock.h>

#include <utility>

namespace omvi
{
namespace
{

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::HasSubstr;

void GiveBitmap(tagTAKE& take, LONG width, LONG height, WORD bitCount, size_t bitsSize)
{
    const BITMAPINFOHEADER header[] = {{sizeof(BITMAPINFOHEADER), width, height, 1, bitCount, 0, 0, 66666, 33333}};
    take.hHeader = GlobalBlock::CopyOf(AsBytes(header)).Release();
    take.hBits = GlobalBlock::CopyOf(Bytes(bitsSize, std::byte{7})).Release();
}

CWyImage RowOf(std::vector<uint16_t> pixels)
{
    CWyImage image{static_cast<DWORD>(pixels.size()), 1, 16};
    image.SetPixelMap(reinterpret_cast<BYTE*>(pixels.data()), image.GetPixelMapSizeBytes());
    return image;
}

TEST(Image, TakesPixelsAndTextsFromARecord)
{
    OwnedTake take;
    GiveBitmap(take, 8, 4, 16, 64);
    std::ranges::fill(take.Make, 'M');
    SetFieldText(take.HW, "sensor");
    SetFieldText(take.ClassicTakeType, "36XI");
    SetFieldText(take.XRayParam, "C,1234 WL,1");
    SetFieldText(take.AutoCorr, "V,1 N,22,11 X,0x0016 ");
    take.hComment = GlobalBlock::CopyOf(AsBytes("note\0<EXTENSION><WyDoseValues data='abc'/></EXTENSION>"sv)).Release();

    CWyImage image;
    image.SetPostProc("stale");
    ASSERT_EQ(image.ConvertFromTake(&take), S_OK);
    EXPECT_EQ(image.GetPixelMapValue(31), 0x0707u);
    EXPECT_EQ(image.GetYPelsPerMeter(), 33333);
    EXPECT_EQ(image.GetMake(), "MMMMMMMMMMM");
    EXPECT_EQ(image.GetRegio() + "/" + image.GetType(), "36/XI");
    EXPECT_EQ(image.GetComment(), "note");
    EXPECT_EQ(image.GetDoseValues(), "abc");
    EXPECT_EQ(image.GetPostProc(), "");
    EXPECT_EQ(image.GetAutoCorrValue("N"), "22,11");
    EXPECT_EQ(image.GetAutoCorrCtlFlag(), "0x0016");
    EXPECT_TRUE(image.WarnLowDose());
    EXPECT_FALSE(image.WarnHighDose());
}

TEST(Image, ARecordThatLiesLeavesItUntouched)
{
    const struct
    {
        LONG width, height;
        WORD bitCount;
        size_t bitsSize;
    } kCases[] = {{8, 4, 12, 64}, {750, 4, 8, 3000}, {8, -4, 8, 32}, {8, 4, 16, 32}, {65536, 65536, 8, 64}};
    for (const auto& bad : kCases)
    {
        OwnedTake take;
        GiveBitmap(take, bad.width, bad.height, bad.bitCount, bad.bitsSize);
        CWyImage image = RowOf({1, 2});
        EXPECT_EQ(image.ConvertFromTake(&take), E_INVALIDARG) << bad.width << " x " << bad.height;
        EXPECT_TRUE(image == RowOf({1, 2}));
    }
    const tagTAKE withoutHandles{};
    EXPECT_EQ(CWyImage{}.ConvertFromTake(&withoutHandles), E_POINTER);

    OwnedTake cutHeader;
    GiveBitmap(cutHeader, 8, 4, 8, 32);
    GlobalFree(std::exchange(cutHeader.hHeader, GlobalBlock{sizeof(BITMAPINFOHEADER) - 1}.Release()));
    CWyImage image = RowOf({1, 2});
    EXPECT_EQ(image.ConvertFromTake(&cutHeader), E_INVALIDARG);
    EXPECT_TRUE(image == RowOf({1, 2}));
}

TEST(Image, ACommentEndsWithItsBlock)
{
    OwnedTake take;
    GiveBitmap(take, 8, 4, 8, 32);
    take.hComment = GlobalBlock::CopyOf(AsBytes("note"sv)).Release();
    CWyImage image;
    ASSERT_EQ(image.ConvertFromTake(&take), S_OK);
    EXPECT_EQ(image.GetComment(), "note");
}

TEST(Image, ExtensionTextsAreEscapedTwiceAndUnescapedOnce)
{
    CWyImage image;
    image.SetPostProc("<a b='c'>");
    EXPECT_THAT(image.GetExtension(), HasSubstr("&amp;lt;a"));

    CWyImage copy;
    copy.SetExtension(image.GetExtension().c_str());
    copy.SetExtension("<EXTENSION>");
    EXPECT_EQ(copy.GetPostProc(), "&lt;a b='c'&gt;");
}

TEST(Image, TheExtensionIsABareElementThatKeepsUmlautsAndLineBreaks)
{
    CWyImage image;
    image.SetTypeVerbose(Ansi("Bißflügel\r\nlinks & oben\n"));
    const std::string extension = image.GetExtension();
    EXPECT_THAT(extension, testing::StartsWith("<EXTENSION>"));
    EXPECT_THAT(extension, HasSubstr("<DEVICEPLUGINDATA data=\"\"/>"));

    CWyImage copy;
    copy.SetDevPIData("stale");
    copy.SetExtension(extension.c_str());
    copy.SetExtension("<!DOCTYPE EXTENSION SYSTEM 'outside.dtd'><EXTENSION/>");
    EXPECT_EQ(copy.GetTypeVerbose(), image.GetTypeVerbose());
    EXPECT_EQ(copy.GetDevPIData(), "");
}

TEST(Image, APixelMapThatNoLongerFitsIsNotHandedOut)
{
    CWyImage image;
    ASSERT_EQ(image.CreateTestImage(8, 4, 16), S_OK);
    EXPECT_EQ(image.GetPixelMapValue(3 * 8), 49152u);
    image.SetHeight(400);
    _variant_t pixels;
    EXPECT_EQ(image.GetPixelMap(pixels), E_FAIL);
}

TEST(Filters, KeepTheMaskAndDoNotWrap)
{
    CWyImage image = RowOf({0, 2048, 4095});
    ASSERT_EQ(CWyImageFilters::OptimizeContrast(image), S_OK);
    EXPECT_TRUE(image == RowOf({0, 32775, 65535}));
    ASSERT_EQ(CWyImageFilters::Brightness(image, 100), S_OK);
    EXPECT_TRUE(image == RowOf({0, 32875, 65535}));
    ASSERT_EQ(CWyImageFilters::Brightness(image, -40000), S_OK);
    EXPECT_TRUE(image == RowOf({0, 0, 25535}));

    CWyImage shallow{4, 4, 8};
    EXPECT_EQ(CWyImageFilters::OptimizeContrast(shallow), E_FAIL);
}

TEST(Display, RowsOfAnOddWidthAreNotSkewed)
{
    CWyImage image{1, 2, 8};
    const BYTE pixels[] = {10, 200};
    image.SetPixelMap(pixels, sizeof pixels);
    BitmapHandle bitmap;
    ASSERT_EQ(CWyImageDisplay::CreateHBitmap(bitmap.Receive(), image), S_OK);

    const MemoryDc context{CreateCompatibleDC(nullptr)};
    SelectObject(context.Get(), bitmap.Get());
    EXPECT_THAT((std::array{GetPixel(context.Get(), 0, 0), GetPixel(context.Get(), 0, 1)}),
                ElementsAre(RGB(200, 200, 200), RGB(10, 10, 10)));
}

} // namespace
} // namespace omvi
