#include "Codecs/Codecs.h"
#include "Codecs/PictFormat.h"
#include "Codecs/Rows.h"

namespace omvi
{
namespace
{

using namespace pict;

/// Some readers take the second bit of the row size as a flag too.
constexpr uint32_t kLongestRow = 0x3FFF;
constexpr uint32_t k72DotsPerInch = 72 << 16;

void WriteWords(ByteWriter& writer, std::initializer_list<size_t> words)
{
    for (const size_t word : words)
        writer.Write<uint16_t>(static_cast<uint16_t>(word));
}

void WriteFrame(ByteWriter& writer, const Bitmap& bitmap)
{
    WriteWords(writer, {0, 0, bitmap.height, bitmap.width});
}

void WritePreamble(ByteWriter& writer, const Bitmap& bitmap)
{
    constexpr uint16_t kExtendedHeader = 0xFFFE;
    constexpr uint16_t kRectangularRegionSize = 10;
    writer.WriteZeros(kFileHeaderSize + 2); // the picture's size, which version 2 does without
    WriteFrame(writer, bitmap);
    WriteWords(writer, {kVersion, kVersion2, kHeader, kExtendedHeader, 0});
    writer.WriteArray<uint32_t>(std::array{k72DotsPerInch, k72DotsPerInch});
    WriteFrame(writer, bitmap);
    WriteWords(writer, {0, 0, kClip, kRectangularRegionSize});
    WriteFrame(writer, bitmap);
}

void WritePixelMap(ByteWriter& writer, const Bitmap& bitmap, size_t rowSize)
{
    constexpr uint32_t kNoBaseAddress = 0xFF;
    constexpr uint16_t kDirectPixels = 16;
    const bool isDirect = bitmap.depth == 24;
    writer.Write<uint16_t>(isDirect ? kDirectBitsRect : kPackBitsRect);
    if (isDirect)
        writer.Write<uint32_t>(kNoBaseAddress);
    WriteWords(writer, {rowSize | kPixelMapFlag});
    WriteFrame(writer, bitmap);
    WriteWords(writer, {0, isDirect ? kPackByPlane : kPackDefault, 0, 0});
    writer.WriteArray<uint32_t>(std::array{k72DotsPerInch, k72DotsPerInch});
    // Pixel type, bits per pixel, components, bits per component.
    if (isDirect)
        WriteWords(writer, {kDirectPixels, 32, 3, 8});
    else
        WriteWords(writer, {0, 8, 1, 8});
    writer.WriteZeros(12);
}

void WriteColourTable(ByteWriter& writer, const Palette& palette)
{
    constexpr size_t kTo16Bits = 0x101;
    WriteWords(writer, {0, 0, 0, palette.size() - 1});
    for (size_t i = 0; i < palette.size(); ++i)
        WriteWords(writer, {i, palette[i].red * kTo16Bits, palette[i].green * kTo16Bits, palette[i].blue * kTo16Bits});
}

void WriteRow(ByteWriter& writer, const Bitmap& bitmap, uint32_t y, size_t rowSize)
{
    Bytes row;
    if (bitmap.depth == 24)
        for (const size_t plane : {0, 1, 2})
            Append(row, Plane(bitmap.Row(y), plane));
    else
    {
        row = ToBytes(bitmap.Row(y));
        row.resize(rowSize);
    }
    const Bytes packed = PackBits(row);
    if (rowSize > kLongestShortRow)
        writer.Write<uint16_t>(static_cast<uint16_t>(packed.size()));
    else
        writer.Write<uint8_t>(static_cast<uint8_t>(packed.size()));
    writer.WriteBytes(packed);
}

} // namespace

Bytes EncodePict(const Bitmap& bitmap)
{
    const uint32_t pixelSize = bitmap.depth == 24 ? 4 : 1;
    ExpectSizeAtMost(bitmap, kLongestRow / pixelSize);
    // Rows may be longer than their pixels need; this way all of them are packed.
    const size_t rowSize = std::max<size_t>(bitmap.width * pixelSize, kShortestPackedRow);

    ByteWriter writer{std::endian::big};
    WritePreamble(writer, bitmap);
    WritePixelMap(writer, bitmap, rowSize);
    if (bitmap.depth == 8)
        WriteColourTable(writer, bitmap.palette);
    WriteFrame(writer, bitmap); // source
    WriteFrame(writer, bitmap); // destination
    writer.Write<uint16_t>(0);  // transfer mode: copy
    for (uint32_t y = 0; y < bitmap.height; ++y)
        WriteRow(writer, bitmap, y, rowSize);
    writer.WriteZeros(writer.Size() % 2);
    writer.Write<uint16_t>(kEnd);
    return writer.Take();
}

} // namespace omvi
