#include "ImageFileFixture.h"

namespace omvi
{
namespace
{

using namespace FileIoError;
using enum ImageKind;
using ImageImport = ImageFileFixture;

TEST_F(ImageImport, TakesForeignTiffOfEveryLayout)
{
    const struct
    {
        ImageKind kind;
        const char* options;
        uint16_t depth;
        bool keepsTexts;
    } cases[] = {
        {Grey, "-type Grayscale", 8, true},
        {Colour, "-type TrueColor -define tiff:rows-per-strip=25", 24, true},
        {Colour, "-type TrueColor -define tiff:rows-per-strip=7 -define tiff:endian=msb", 24, true},
        {Grey, "-type Grayscale -depth 16 -define tiff:rows-per-strip=3", 16, true},
        {Colour, "-type TrueColorAlpha", 24, false},
        {Colour, "-type TrueColor -compress LZW", 24, false},
    };
    for (const auto& [kind, options, depth, keepsTexts] : cases)
    {
        SCOPED_TRACE(options);
        Bitmap source = TestBitmap(kind, 101, 50);
        WriteByImageMagick(
            source, std::string{"-compress None -set comment Hi -units PixelsPerInch -density 72 "} + options, path);
        read.ClassicTakeType[0] = '\0';
        ASSERT_EQ(Import(), kNone);
        const Bitmap imported = ReadBitmap();
        PadToMultiplesOf4(source);
        EXPECT_EQ(imported.depth, depth);
        EXPECT_EQ(WorstDifference(RgbOf(imported), RgbOf(source)), 0);
        EXPECT_EQ(imported.xPelsPerMeter, keepsTexts ? 2834 : 2835);
        EXPECT_STREQ(read.ClassicTakeType, kind == Grey ? "  X?" : "  V?");
        EXPECT_EQ(ReadDescription(), std::string{keepsTexts ? "Hi" : ""}.append(keepsTexts ? 3 : 5, '\0'));
    }
}

TEST_F(ImageImport, TurnsMotorolaSamplesAndGivesThemAnIdentityTable)
{
    SetImage(TestBitmap(Grey16));
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(RunShell("tiffset -u 301 image.tif && tiffcp -B -r 5 image.tif motorola.tif", folder).exitCode, 0);
    path = folder + "motorola.tif";
    ASSERT_EQ(Import(), kNone);
    EXPECT_EQ(ReadBitmap().bits, bitmap.bits);
    EXPECT_EQ(ReadBitmap().lookupTable[0x1234], 0x1234);
    EXPECT_EQ(ReadBitmap().yPelsPerMeter, 40000);
    EXPECT_EQ(Read(), kBadTag);
}

TEST_F(ImageImport, TurnsAMotorolaPalette)
{
    SetImage(TestBitmap(Indexed));
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(RunShell("tiffcp -B image.tif motorola.tif", folder).exitCode, 0);
    path = folder + "motorola.tif";
    ASSERT_EQ(Import(), kNone);
    EXPECT_EQ(ReadBitmap(), bitmap);
    EXPECT_STREQ(read.ClassicTakeType, "  V?");
}

TEST_F(ImageImport, NeverTakesPlanesForPackedPixels)
{
    const Bitmap source = TestBitmap(Colour);
    WriteByImageMagick(source, "-type TrueColor -compress None -interlace Plane", path);
    // Whether the system's codec reads such a file is its own affair.
    if (Import() == kNone)
        EXPECT_EQ(RgbOf(ReadBitmap()), RgbOf(source));
    else
        EXPECT_FALSE(ReadHasHandles());
}

TEST_F(ImageImport, IgnoresStripBytesBeyondTheImage)
{
    WriteByImageMagick(bitmap, "-type Grayscale -compress None -define tiff:rows-per-strip=5", path);
    SetEntry(257, kValue, 8);
    ASSERT_EQ(Import(), kNone);
    EXPECT_EQ(RgbOf(ReadBitmap()), RgbOf(bitmap).substr(0, 16 * 8 * 3));
}

TEST_F(ImageImport, EmptiesWhatIsNotSelectedButTheTakeType)
{
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Import(), kNone);
    SetFieldText(read.ClassicTakeType, "11XI");
    ASSERT_EQ(Import(ImagePart::kModel), kNone);
    FIO_ImageRecord expected{.ClassicTakeType = "11XI"};
    SetFieldText(expected.Model, record.Model);
    EXPECT_TRUE(ReadHasTextsOf(expected));
    EXPECT_EQ(ReadDescription(), std::string(5, 0));
    EXPECT_FALSE(read.hHeader || read.hBits);
}

TEST_F(ImageImport, KeepsOnlyThePixelsOfAFileWithAnOddTag)
{
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Import(), kNone);
    SetEntry(306, kCount, 19);
    ASSERT_EQ(Import(), kNone);
    EXPECT_TRUE(ReadHasTextsOf({.ClassicTakeType = "  X?"}));
    EXPECT_EQ(ReadBitmap().bits, bitmap.bits);
}

TEST_F(ImageImport, OfACutOrLyingFileGivesAnErrorAndNoHandles)
{
    EXPECT_EQ(Import(), kOpenFailed);
    ASSERT_EQ(Create(TRUE), kNone);
    const std::string whole = Contents();
    for (const size_t size : {size_t{0}, size_t{7}, size_t{100}, size_t{Entry(273, kValue) + 100}})
    {
        SetContents(whole.substr(0, size));
        EXPECT_EQ(Import(), kReadFailed) << size;
        EXPECT_FALSE(ReadHasHandles());
    }
    for (const uint32_t width : {0u, 4000u, 0x40000010u})
    {
        SetContents(whole);
        SetEntry(256, kValue, width);
        EXPECT_EQ(Import(), kReadFailed) << width;
        EXPECT_FALSE(ReadHasHandles());
    }
}

} // namespace
} // namespace omvi
