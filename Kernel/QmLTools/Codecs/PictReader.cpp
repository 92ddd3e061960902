#include "Codecs/Codecs.h"
#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Codecs/PictFormat.h"
#include "Codecs/Rows.h"

// Reads version 2 pictures that consist of pixel maps, in one piece or in bands. Drawings are not rendered.

namespace omvi
{
namespace
{

using namespace pict;

constexpr size_t kVersionPosition = kFileHeaderSize + 10;

struct Rectangle
{
    int top, left, bottom, right;

    uint32_t Width() const { return static_cast<uint32_t>(std::max(right - left, 0)); }
    uint32_t Height() const { return static_cast<uint32_t>(std::max(bottom - top, 0)); }
};

struct PixelMap
{
    size_t rowSize = 0;
    Rectangle bounds{};
    uint16_t packType = kPackDefault;
    uint16_t depth = 1;
    uint16_t components = 1;
    Palette palette = kBlackOnWhite;
};

/// A pixel map and its place in the picture.
struct Band
{
    Bitmap bitmap;
    Rectangle place;
};

/// Operations that draw nothing, with the size of their data.
constexpr std::pair<uint16_t, size_t> kSettings[] = {
    {0x00, 0}, {0x02, 8}, {0x03, 2}, {0x04, 1}, {0x05, 2}, {0x06, 4}, {0x07, 4},     {0x08, 2}, {0x09, 8},
    {0x0A, 8}, {0x0B, 4}, {0x0C, 4}, {0x0D, 2}, {0x0E, 4}, {0x0F, 4}, {0x10, 8},     {0x15, 2}, {0x16, 2},
    {0x1A, 6}, {0x1B, 6}, {0x1C, 0}, {0x1D, 6}, {0x1E, 0}, {0x1F, 6}, {kVersion, 2}, {0xA0, 2}, {kHeader, 24},
};

Rectangle ReadRectangle(ByteReader& reader)
{
    return {reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>()};
}

void SkipRegion(ByteReader& reader)
{
    const uint16_t size = reader.Read<uint16_t>();
    Expect(size >= sizeof size);
    reader.Skip(size - sizeof size);
}

Palette ReadColourTable(ByteReader& reader)
{
    constexpr uint16_t kInOrder = 0x8000;
    reader.Skip(4); // seed
    const bool isInOrder = reader.Read<uint16_t>() & kInOrder;
    const size_t count = reader.Read<uint16_t>() + 1u;
    Palette palette;
    for (size_t i = 0; i < count; ++i)
    {
        const std::vector<uint16_t> entry = reader.ReadArray<uint16_t>(4);
        const auto high = [&](size_t field) { return static_cast<uint8_t>(entry[field] >> 8); };
        palette[(isInOrder ? i : entry[0]) % palette.size()] = {high(3), high(2), high(1)};
    }
    return palette;
}

PixelMap ReadPixelMap(ByteReader& reader, bool isDirect)
{
    if (isDirect)
        reader.Skip(4); // base address
    const uint16_t rowField = reader.Read<uint16_t>();
    PixelMap map{static_cast<size_t>(rowField & kRowSizeMask), ReadRectangle(reader)};
    if (!isDirect && !(rowField & kPixelMapFlag))
        return map;

    reader.Skip(2); // version
    map.packType = reader.Read<uint16_t>();
    reader.Skip(14); // packed size, resolution, pixel type
    map.depth = reader.Read<uint16_t>();
    map.components = reader.Read<uint16_t>();
    reader.Skip(14); // component size, plane offset, table handle, reserved
    ExpectSupported(std::has_single_bit(map.depth) && map.depth <= 32 && isDirect == (map.depth > 8));
    if (!isDirect)
        map.palette = ReadColourTable(reader);
    return map;
}

Bytes ReadPackedRow(ByteReader& reader, const PixelMap& map, size_t size)
{
    const size_t packedSize = map.rowSize > kLongestShortRow ? reader.Read<uint16_t>() : reader.Read<uint8_t>();
    return UnpackBits(reader.ReadBytes(packedSize), size, map.depth == 16 ? 2 : 1);
}

Bytes Read32BitRow(ByteReader& reader, const PixelMap& map, bool isPacked)
{
    const size_t width = map.bounds.Width();
    if (isPacked && map.packType != kPackDropPadByte)
    {
        ExpectSupported(map.components == 3 || map.components == 4);
        const Bytes planes = ReadPackedRow(reader, map, map.components * width);
        const ByteView rgb = ByteView{planes}.last(3 * width);
        return Interleave(rgb.first(width), rgb.subspan(width, width), rgb.last(width));
    }
    ByteReader row{reader.ReadBytes(isPacked ? 3 * width : map.rowSize)};
    Bytes pixels;
    for (size_t x = 0; x < width; ++x)
        Append(pixels, row.ReadBytes(isPacked ? 3 : 4).last(3));
    SwapRedAndBlue(pixels);
    return pixels;
}

Bytes ReadRow(ByteReader& reader, const PixelMap& map, bool isPacked)
{
    if (map.depth == 32)
        return Read32BitRow(reader, map, isPacked);
    const Bytes row = isPacked ? ReadPackedRow(reader, map, map.rowSize) : ToBytes(reader.ReadBytes(map.rowSize));
    if (map.depth <= 8)
        return UnpackValues(row, map.depth, map.bounds.Width());
    Bytes pixels;
    for (const uint16_t value : ByteReader{row, std::endian::big}.ReadArray<uint16_t>(map.bounds.Width()))
        AppendRgb555(pixels, value);
    return pixels;
}

Band ReadBand(ByteReader& reader, uint16_t operation)
{
    const PixelMap map = ReadPixelMap(reader, operation >= kDirectBitsRect);
    ReadRectangle(reader); // source
    const Rectangle destination = ReadRectangle(reader);
    reader.Skip(2); // transfer mode
    if (operation == kBitsRegion || operation == kPackBitsRegion || operation == kDirectBitsRegion)
        SkipRegion(reader);

    const bool isPacked = operation >= kPackBitsRect && map.rowSize >= kShortestPackedRow &&
                          (map.depth <= 8 || map.packType != kPackNone);
    Bitmap bitmap = StartBitmap(map.bounds.Width(), map.bounds.Height(), map.depth <= 8 ? 8 : 24);
    bitmap.palette = map.palette;
    for (uint32_t y = 0; y < bitmap.height; ++y)
        Append(bitmap.bits, ReadRow(reader, map, isPacked));
    FlipRows(bitmap);

    // A map that would be scaled into its place keeps its own pixels.
    const bool fits = destination.Width() == bitmap.width && destination.Height() == bitmap.height;
    return {To24Bits(std::move(bitmap)), fits ? destination : map.bounds};
}

void SkipOperation(ByteReader& reader, uint16_t operation)
{
    if (operation == kClip)
        return SkipRegion(reader);
    if (operation == kLongComment)
    {
        reader.Skip(2); // kind
        return reader.Skip(reader.Read<uint16_t>());
    }
    const auto* setting = std::ranges::find(kSettings, operation, &std::pair<uint16_t, size_t>::first);
    ExpectSupported(setting != std::end(kSettings));
    reader.Skip(setting->second);
}

bool DrawsPixels(uint16_t operation)
{
    return operation == kBitsRect || operation == kBitsRegion ||
           (operation >= kPackBitsRect && operation <= kDirectBitsRegion);
}

Bitmap Join(const std::vector<Band>& bands)
{
    ExpectSupported(!bands.empty());
    Rectangle all = bands.front().place;
    uint64_t coveredSize = 0;
    for (const auto& [bitmap, place] : bands)
    {
        all = {std::min(all.top, place.top), std::min(all.left, place.left), std::max(all.bottom, place.bottom),
               std::max(all.right, place.right)};
        coveredSize += bitmap.bits.size();
    }
    Bitmap picture = StartBitmap(all.Width(), all.Height(), 24);
    ExpectSupported(picture.RowSize() * picture.height <= coveredSize);
    picture.bits.resize(picture.RowSize() * picture.height);
    for (const auto& [bitmap, place] : bands)
        for (uint32_t y = 0; y < bitmap.height; ++y)
            std::ranges::copy(bitmap.Row(y), picture.Row(static_cast<uint32_t>(place.top - all.top) + y).begin() +
                                                 3 * (place.left - all.left));
    return picture;
}

} // namespace

bool IsPict(ByteView file)
{
    if (file.size() < kVersionPosition + 2 * sizeof(uint16_t))
        return false;
    ByteReader reader{file.subspan(kVersionPosition), std::endian::big};
    return reader.Read<uint16_t>() == kVersion && reader.Read<uint16_t>() == kVersion2;
}

Bitmap DecodePict(ByteView file)
{
    ByteReader reader{file, std::endian::big};
    reader.Seek(kVersionPosition);
    std::vector<Band> bands;
    for (uint16_t operation; (operation = reader.Read<uint16_t>()) != kEnd; reader.Skip(reader.Position() % 2))
    {
        if (DrawsPixels(operation))
            bands.push_back(ReadBand(reader, operation));
        else
            SkipOperation(reader, operation);
    }
    return Join(bands);
}

} // namespace omvi
