#include "Codecs/Codecs.h"
#include "Codecs/ImagingFailure.h"
#include "Codecs/Rows.h"

#include <cmath>

namespace omvi
{
namespace
{

constexpr uint8_t kMagic = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunLengthEncoded = 1;
constexpr size_t kHeaderSize = 128;
constexpr size_t kHeaderColours = 16;
constexpr uint8_t kPaletteMark = 12;
constexpr size_t kEndPaletteSize = 1 + 256 * 3;
constexpr uint8_t kRunMark = 0xC0, kLongestRun = 0x3F;

struct Header
{
    bool isEncoded;
    uint8_t bitsPerValue;
    uint8_t planes;
    uint16_t bytesPerPlane;
    Bitmap bitmap;
};

Header ReadHeader(ByteReader reader)
{
    reader.Skip(2);
    const bool isEncoded = reader.Read<uint8_t>() == kRunLengthEncoded;
    const uint8_t bitsPerValue = reader.Read<uint8_t>();
    const std::vector<uint16_t> window = reader.ReadArray<uint16_t>(4);
    Expect(window[0] <= window[2] && window[1] <= window[3]);
    Bitmap bitmap = StartBitmap(window[2] - window[0] + 1u, window[3] - window[1] + 1u, 8);
    bitmap.xPelsPerMeter = PelsPerMeter(reader.Read<uint16_t>());
    bitmap.yPelsPerMeter = PelsPerMeter(reader.Read<uint16_t>());
    std::generate_n(bitmap.palette.begin(), kHeaderColours, [&] { return ReadRgb(reader); });
    reader.Skip(1);
    return {isEncoded, bitsPerValue, reader.Read<uint8_t>(), reader.Read<uint16_t>(), std::move(bitmap)};
}

/// A run may go on from one row into the next.
Bytes Unpack(ByteReader& reader, uint64_t size)
{
    Bytes bytes;
    while (bytes.size() < size)
    {
        const uint8_t code = reader.Read<uint8_t>();
        if (code >= kRunMark)
            bytes.insert(bytes.end(), code & kLongestRun, reader.Read<std::byte>());
        else
            bytes.push_back(std::byte{code});
    }
    return bytes;
}

void Pack(ByteWriter& writer, ByteView plane)
{
    while (!plane.empty())
    {
        const size_t length = RunLength(plane, kLongestRun);
        if (length > 1 || plane[0] >= std::byte{kRunMark})
            writer.Write<uint8_t>(static_cast<uint8_t>(kRunMark | length));
        writer.Write<std::byte>(plane[0]);
        plane = plane.subspan(length);
    }
}

Bytes ReadRow(ByteReader& rows, const Header& header)
{
    std::vector<Bytes> planes;
    for (int i = 0; i < header.planes; ++i)
        planes.push_back(UnpackValues(rows.ReadBytes(header.bytesPerPlane), header.bitsPerValue, header.bitmap.width));
    if (header.bitmap.depth == 24)
        return Interleave(planes[0], planes[1], planes[2]);

    Bytes indices(header.bitmap.width);
    for (size_t plane = 0; plane < planes.size(); ++plane)
        for (size_t x = 0; x < indices.size(); ++x)
            indices[x] |= planes[plane][x] << plane * header.bitsPerValue;
    return indices;
}

/// Without one the image is grey.
Palette ReadEndPalette(ByteView rest)
{
    if (rest.size() < kEndPaletteSize || rest.last(kEndPaletteSize)[0] != std::byte{kPaletteMark})
        return kGreyPalette;
    ByteReader reader{rest.last(kEndPaletteSize - 1)};
    Palette palette;
    std::ranges::generate(palette, [&] { return ReadRgb(reader); });
    return palette;
}

void WriteHeader(ByteWriter& writer, const Bitmap& bitmap, size_t bytesPerPlane)
{
    constexpr uint16_t kColourPalette = 1;
    const auto word = [&](auto value) { writer.Write<uint16_t>(static_cast<uint16_t>(value)); };
    writer.WriteArray<uint8_t>(std::array<uint8_t, 4>{kMagic, kVersion, kRunLengthEncoded, 8});
    for (const uint32_t edge : {0u, 0u, bitmap.width - 1, bitmap.height - 1})
        word(edge);
    word(std::lround(DotsPerInch(bitmap.xPelsPerMeter)));
    word(std::lround(DotsPerInch(bitmap.yPelsPerMeter)));
    writer.WriteZeros(kHeaderColours * 3 + 1);
    writer.Write<uint8_t>(static_cast<uint8_t>(bitmap.depth / 8));
    word(bytesPerPlane);
    word(kColourPalette);
    writer.WriteZeros(kHeaderSize - writer.Size());
}

} // namespace

bool IsPcx(ByteView file)
{
    const auto at = [file](size_t i) { return std::to_integer<uint8_t>(file[i]); };
    return file.size() >= kHeaderSize && at(0) == kMagic && at(1) <= kVersion && at(2) <= kRunLengthEncoded &&
           at(3) <= 8 && std::has_single_bit(at(3));
}

Bitmap DecodePcx(ByteView file)
{
    ByteReader reader{file};
    Header header = ReadHeader(ByteReader{reader.ReadBytes(kHeaderSize)});
    Bitmap& bitmap = header.bitmap;
    const int bitsPerPixel = header.bitsPerValue * header.planes;
    if (header.bitsPerValue == 8 && (header.planes == 3 || header.planes == 4))
        bitmap.depth = 24;
    else
        ExpectSupported(bitsPerPixel >= 1 && (bitsPerPixel <= 4 || header.planes == 1));

    const uint64_t size = uint64_t{header.bytesPerPlane} * header.planes * bitmap.height;
    const Bytes data = header.isEncoded ? Unpack(reader, size) : ToBytes(reader.ReadBytes(size));
    ByteReader rows{data};
    for (uint32_t y = 0; y < bitmap.height; ++y)
        Append(bitmap.bits, ReadRow(rows, header));
    FlipRows(bitmap);

    if (header.bitsPerValue == 8)
        bitmap.palette = ReadEndPalette(file.last(reader.Remaining()));
    else if (bitsPerPixel == 1 && bitmap.palette[0] == bitmap.palette[1])
        bitmap.palette = {kGreyPalette.front(), kGreyPalette.back()};
    return bitmap;
}

Bytes EncodePcx(const Bitmap& bitmap)
{
    ExpectSizeAtMost(bitmap, UINT16_MAX - 1);
    const size_t bytesPerPlane = bitmap.width + bitmap.width % 2;
    ByteWriter writer;
    WriteHeader(writer, bitmap, bytesPerPlane);
    for (uint32_t y = 0; y < bitmap.height; ++y)
    {
        for (size_t i = 0; i < bitmap.depth / 8u; ++i)
        {
            Bytes plane = bitmap.depth == 24 ? Plane(bitmap.Row(y), i) : ToBytes(bitmap.Row(y));
            plane.resize(bytesPerPlane);
            Pack(writer, plane);
        }
    }
    if (bitmap.depth == 8)
    {
        writer.Write<uint8_t>(kPaletteMark);
        for (const PaletteEntry& entry : bitmap.palette)
            writer.WriteArray<uint8_t>(std::array{entry.red, entry.green, entry.blue});
    }
    return writer.Take();
}

} // namespace omvi
