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
using namespace std::string_literals;
using enum ImageKind;

constexpr int kJpegTolerance = 12;

class ForeignFile : public testing::Test
{
protected:
    int Import(const std::string& name)
    {
        return LT_ImportForeignImageFile((folder + name).c_str(), &header, &bits, takeType, &kind);
    }

    int Export(const Bitmap& bitmap, const std::string& name)
    {
        const DibPair pair = DibPair::Of(bitmap);
        return LT_ExportForeignImageFile((folder + name).c_str(), pair.header.Lock<BITMAPINFOHEADER>().data(),
                                         pair.bits.Lock<BYTE>().data(), 0, 95);
    }

    const std::string folder = ScratchFolder();
    HGLOBAL header = &header;
    HGLOBAL bits = &bits;
    char takeType[5] = "";
    short kind = -1;
};

/// What is left of an imported picture without its padding, which must be black.
std::string Unpadded(const Bitmap& bitmap, size_t width, size_t height)
{
    std::string rgb = RgbOf(bitmap), picture;
    for (size_t y = 0; y < height; ++y)
    {
        picture += rgb.substr(3 * y * bitmap.width, 3 * width);
        rgb.replace(3 * y * bitmap.width, 3 * width, 3 * width, '\0');
    }
    EXPECT_EQ(rgb.find_first_not_of('\0'), rgb.npos);
    return picture;
}

TEST_F(ForeignFile, MadeByImageMagickImportsWithItsPixels)
{
    const struct
    {
        const char* name;
        const char* options;
        ImageKind kind;
        int tolerance = 0;
    } cases[] = {
        {"a.jpg", "-type Grayscale", Grey, 2},
        {"b.jpg", "-sampling-factor 1x1", Colour, 2},
        {"a.bmp", "-type TrueColor", Grey},
        {"b.bmp", "-type Palette -compress RLE", Indexed},
        {"c.bmp", "-monochrome", Grey},
        {"d.bmp", "-type TrueColor", Colour},
        {"a.tif", "-compress LZW", Colour},
        {"b.tif", "-type Grayscale -depth 16 -compress Zip", Grey},
        {"a.pcx", "-type Palette", Indexed},
        {"b.pcx", "-type TrueColor", Colour},
        {"c.pcx", "-type TrueColor -compress None", Colour},
        {"d.pcx", "-monochrome", Grey},
        {"a.pct", "-type Palette", Indexed},
        {"b.pct", "-type TrueColor", Colour},
        {"c.pct", "-type TrueColorAlpha", Colour},
        {"a.pgm", "", Grey},
        {"b.pgm", "-depth 16", Grey},
        {"c.pgm", "-comment text -compress None", Grey},
        {"a.ppm", "", Colour},
        {"b.ppm", "-compress None", Colour},
        {"a.psd", "-type Grayscale", Grey},
        {"b.psd", "-type TrueColor -compress RLE", Colour},
        {"c.psd", "-type TrueColor -depth 16 -compress None", Colour},
        {"a.tga", "-type Grayscale -orient TopLeft", Grey},
        {"b.tga", "-type Palette -orient TopLeft", Indexed},
        {"c.tga", "-type TrueColorAlpha -compress RLE -orient TopLeft", Colour},
        {"d.tga", "-type TrueColor -depth 5 -orient TopLeft", Colour, 8},
    };
    for (const auto& [name, options, imageKind, tolerance] : cases)
    {
        SCOPED_TRACE(name);
        WriteByImageMagick(TestBitmap(imageKind, 101, 75), options, folder + name);
        EXPECT_EQ(Import(name), kSuccess);
        if (!header)
            continue;
        EXPECT_EQ(GlobalSize(header), imageKind == Grey ? 1064u : 44u);
        EXPECT_STREQ(takeType, imageKind == Grey ? "  X?" : "  V?");
        EXPECT_EQ(kind, std::string_view{name}.ends_with(".jpg"));
        const Bitmap imported = TakeBitmap(header, bits);
        EXPECT_EQ(std::pair(imported.width, imported.height), std::pair(104u, 76u));
        EXPECT_LE(WorstDifference(Unpadded(imported, 101, 75), RgbOfFile(folder + name)), tolerance);
    }
}

TEST_F(ForeignFile, InTgaFormatIsTurnedAsItsHeaderSays)
{
    const std::pair<char, const char*> topRows[] = {{0x00, "cd"}, {0x10, "dc"}, {0x20, "ab"}, {0x30, "ba"}};
    for (const auto& [origin, topRow] : topRows)
    {
        WriteTextFile(folder + "a.tga", "\0\0\3\0\0\0\0\0\0\0\0\0\2\0\2\0\x08"s + origin + "abcd");
        ASSERT_EQ(Import("a.tga"), kSuccess);
        EXPECT_EQ(AsText(TakeBitmap(header, bits).Row(0).first(2)), topRow);
    }
}

// Files of one row of four pixels, in variants that ImageMagick does not write.

std::string PsdRow(char depth, char mode, const std::string& paletteSection, const std::string& row)
{
    return "8BPS\0\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\4"s + std::string{0, depth, 0, mode} + paletteSection +
           std::string(10, 0) + row;
}

std::string PcxRow(char bitsPerValue, char planes, const std::string& row)
{
    std::string header = "\x0A\5\0"s + bitsPerValue + "\0\0\0\0\3\0\0\0\0\0\0\0aaAbbBccCddD"s;
    header.resize(128);
    return header.replace(65, 2, {planes, 2}) + row;
}

std::string PictRow(char depth, char packType, const std::string& row)
{
    const std::string bounds = "\0\0\0\0\0\1\0\4"s;
    const std::string pixelMap = "\0\0\0\xFF\x80"s + char(depth / 2) + bounds + std::string{0, 0, 0, packType} +
                                 std::string(14, 0) + std::string{0, depth, 0, 3} + std::string(14, 0);
    return std::string(522, 0) + "\0\x11\2\xFF\0\x9A"s + pixelMap + bounds + bounds + "\0\0"s + row + "\0\xFF"s;
}

TEST_F(ForeignFile, InARareVariantImportsWithItsPixels)
{
    const std::string black(3, 0), white(3, '\xFF'), red = "\xFF\0\0"s, blue = "\0\0\xFF"s;
    const std::string psdPalette =
        "\0\0\3\0"s + std::string(256, 'r') + std::string(256, 'g') + std::string(255, 'b') + 'B';
    const struct
    {
        const char* variant;
        std::string file;
        std::string rgb;
    } cases[] = {
        {"indexed PSD", PsdRow(8, 2, psdPalette, "\1\xFF\2\3"), "rgbrgBrgbrgb"},
        {"1-bit PSD", PsdRow(1, 0, std::string(4, 0), "\x90"), black + white + white + black},
        {"2-bit PCX", PcxRow(2, 1, "\x1B\0"s), "aaAbbBccCddD"},
        {"4-bit PCX", PcxRow(4, 1, "\x01\x23"), "aaAbbBccCddD"},
        {"PCX in bit planes", PcxRow(1, 2, "\x50\0\x30\0"s), "aaAbbBccCddD"},
        {"16-bit PICT", PictRow(16, 3, "\6\xFE\x7C\0\0\0\x1F\0"s), red + red + red + blue},
        {"unpacked 32-bit PICT", PictRow(32, 1, "-abc-def-ghi-jkl"), "abcdefghijkl"},
        {"PICT without pad bytes", PictRow(32, 2, "abcdefghijkl"), "abcdefghijkl"},
    };
    for (const auto& [variant, file, rgb] : cases)
    {
        WriteTextFile(folder + "picture", file);
        ASSERT_EQ(Import("picture"), kSuccess) << variant;
        EXPECT_EQ(Unpadded(TakeBitmap(header, bits), 4, 1), rgb) << variant;
    }
}

TEST_F(ForeignFile, InPictFormatMayComeInBands)
{
    const auto band = [](char top, char ink) {
        const std::string bounds = "\0\0\0\0\0\1\0\2"s, place{0, top, 0, 0, 0, char(top + 1), 0, 2};
        return "\0\x90\0\2"s + bounds + bounds + place + std::string{0, 0, ink, 0};
    };
    WriteTextFile(folder + "a.pct",
                  std::string(522, 0) + "\0\x11\2\xFF"s + band(6, '\x40') + band(5, '\x80') + "\0\xFF"s);
    ASSERT_EQ(Import("a.pct"), kSuccess);
    EXPECT_EQ(Unpadded(TakeBitmap(header, bits), 2, 2), "\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0"s);
}

TEST_F(ForeignFile, ThatIsExportedIsReadByImageMagickAndByTheImport)
{
    for (const ImageKind imageKind : {Grey, Indexed, Colour})
    {
        const Bitmap bitmap = TestBitmap(imageKind, 301, 42);
        for (const std::string name : {"a.JPG", "a.bmp", "a.pct", "a.pcx", "a.pgm", "a.ppm", "a.psd", "a.tga"})
        {
            if (name == "a.pgm" && imageKind != Grey)
                continue;
            SCOPED_TRACE(name + " " + std::to_string(int(imageKind)));
            ASSERT_EQ(Export(bitmap, name), kSuccess);
            EXPECT_LE(WorstDifference(RgbOfFile(folder + name), RgbOf(bitmap)), name == "a.JPG" ? kJpegTolerance : 0);
            ASSERT_EQ(Import(name), kSuccess);
            EXPECT_LE(WorstDifference(Unpadded(TakeBitmap(header, bits), 301, 42), RgbOf(bitmap)),
                      name == "a.JPG" ? kJpegTolerance : 0);
        }
    }
}

TEST_F(ForeignFile, ThatIsCutShortGivesNoHandles)
{
    for (const std::string name : {"a.jpg", "a.bmp", "a.pct", "a.pcx", "a.ppm", "a.psd", "a.tga"})
    {
        ASSERT_EQ(Export(TestBitmap(Colour, 200, 100), name), kSuccess);
        const std::string whole = ReadTextFile(folder + name);
        WriteTextFile(folder + name, whole.substr(0, whole.size() * 3 / 4));
        EXPECT_EQ(Import(name), kFailure) << name;
        EXPECT_FALSE(header || bits);
    }
}

TEST_F(ForeignFile, InJpegFormatNeedsAnEndMarkBehindItsScan)
{
    ASSERT_EQ(Export(TestBitmap(Grey), "a.jpg"), kSuccess);
    const std::string whole = ReadTextFile(folder + "a.jpg").insert(2, "\xFF\xFE\0\4\xFF\xD9"s);
    WriteTextFile(folder + "a.jpg", whole + "padding");
    ASSERT_EQ(Import("a.jpg"), kSuccess);
    TakeBitmap(header, bits);

    WriteTextFile(folder + "a.jpg", whole.substr(0, whole.size() - 4) + std::string(2000, 0));
    EXPECT_EQ(Import("a.jpg"), kFailure);
}

TEST_F(ForeignFile, OfAnotherFormatIsRefused)
{
    EXPECT_EQ(Import("missing.bmp"), kFailure);
    WriteTextFile(folder + "text.bmp", "This is no picture at all.");
    EXPECT_EQ(Import("text.bmp"), kFailure);
    WriteByImageMagick(TestBitmap(Grey), "", folder + "a.png");
    EXPECT_EQ(Import("a.png"), kUnsupportedFormat);

    EXPECT_EQ(Export(TestBitmap(Grey), "a.jpeg"), kUnsupportedFormat);
    EXPECT_FALSE(FileExists(folder + "a.jpeg"));
    EXPECT_EQ(Export(TestBitmap(Grey), "missing\\a.bmp"), kWriteFailed);
}

} // namespace
} // namespace omvi
