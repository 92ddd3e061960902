#include "Common/Dib/tests/TestImages.h"

#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Tests/Support/Workstation.h"

#include <stdexcept>

namespace omvi
{
namespace
{

void Convert(const std::string& arguments, const std::string& folder)
{
    if (const ShellResult result = RunShell("convert " + arguments, folder); result.exitCode != 0)
        throw std::runtime_error{"convert " + arguments + ": " + result.output};
}

} // namespace

Bitmap TestBitmap(ImageKind kind, uint32_t width, uint32_t height)
{
    Bitmap bitmap{width, height,
                  uint16_t(kind == ImageKind::Colour   ? 24
                           : kind == ImageKind::Grey16 ? 16
                                                       : 8),
                  50000, 40000};
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t level = 40 + x * 60 / width + y * 120 / height;
            if (kind == ImageKind::Grey16)
                bitmap.bits.push_back(std::byte(level + 1));
            bitmap.bits.push_back(std::byte(level));
            if (kind == ImageKind::Colour)
                bitmap.bits.insert(bitmap.bits.end(), {std::byte(level / 2), std::byte(250 - x * 60 / width)});
        }
    }
    if (kind == ImageKind::Indexed)
        for (PaletteEntry& entry : bitmap.palette)
            entry = {entry.blue, uint8_t(entry.green / 2), uint8_t(255 - entry.red / 4)};
    if (kind == ImageKind::Grey16)
        for (size_t i = 0; i < kLookupTableLength; ++i)
            bitmap.lookupTable.push_back(uint16_t(~i));
    return bitmap;
}

std::string RgbOf(const Bitmap& bitmap)
{
    std::string rgb;
    const size_t pixelSize = bitmap.depth / 8;
    for (uint32_t y = 0; y < bitmap.height; ++y)
    {
        for (size_t x = 0; x < bitmap.width; ++x)
        {
            const std::string_view pixel = AsText(bitmap.Row(y)).substr(x * pixelSize, pixelSize);
            const PaletteEntry entry = bitmap.palette[uint8_t(pixel.back())];
            if (bitmap.depth == 24)
                rgb.append(pixel.rbegin(), pixel.rend());
            else
                rgb += {char(entry.red), char(entry.green), char(entry.blue)};
        }
    }
    return rgb;
}

std::string RgbOfFile(const std::string& path)
{
    Convert("'" + FileNameOf(path) + "[0]' -depth 8 read.rgb", FolderOf(path));
    return ReadTextFile(FolderOf(path) + "read.rgb");
}

void WriteByImageMagick(const Bitmap& bitmap, const std::string& options, const std::string& path)
{
    WriteTextFile(FolderOf(path) + "source.rgb", RgbOf(bitmap));
    Convert(Format("-size %ux%u -depth 8 source.rgb ", bitmap.width, bitmap.height) + options + " " + FileNameOf(path),
            FolderOf(path));
}

int WorstDifference(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(uint8_t(a[i]) - uint8_t(b[i])));
    return worst;
}

Bitmap TakeBitmap(HGLOBAL header, HGLOBAL bits)
{
    const DibPair pair = DibPair::Adopt(header, bits);
    return ToBitmap(header, bits).value();
}

} // namespace omvi
