#include "Codecs/Codecs.h"
#include "Codecs/ImagingFailure.h"
#include "Codecs/Rows.h"

namespace omvi
{
namespace
{

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kMapped = 1, kTrueColour = 2, kGrey = 3, kRunLengthEncoded = 8;
constexpr uint8_t kRightToLeft = 0x10, kTopToBottom = 0x20;

struct Header
{
    uint8_t idLength;
    uint8_t hasMap;
    uint8_t type;
    uint16_t mapStart;
    uint16_t mapLength;
    uint8_t mapDepth;
    uint32_t origin;
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint8_t descriptor;

    int Kind() const { return type & ~kRunLengthEncoded; }
};

Header ReadHeader(ByteReader& in)
{
    return {in.Read<uint8_t>(),  in.Read<uint8_t>(), in.Read<uint8_t>(),  in.Read<uint16_t>(),
            in.Read<uint16_t>(), in.Read<uint8_t>(), in.Read<uint32_t>(), in.Read<uint16_t>(),
            in.Read<uint16_t>(), in.Read<uint8_t>(), in.Read<uint8_t>()};
}

bool IsColourDepth(uint8_t depth)
{
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

size_t PixelSize(uint8_t depth)
{
    return (depth + 7u) / 8;
}

Bytes ToBgr(ByteView colours, uint8_t depth)
{
    Bytes pixels;
    for (ByteReader reader{colours}; !reader.AtEnd();)
    {
        if (PixelSize(depth) == 2)
            AppendRgb555(pixels, reader.Read<uint16_t>());
        else
            Append(pixels, reader.ReadBytes(PixelSize(depth)).first(3));
    }
    return pixels;
}

Palette ReadMap(ByteReader& reader, const Header& header)
{
    const Bytes colours = ToBgr(reader.ReadBytes(header.mapLength * PixelSize(header.mapDepth)), header.mapDepth);
    ByteReader bgr{colours};
    Palette palette;
    for (size_t i = header.mapStart; i < palette.size() && !bgr.AtEnd(); ++i)
        palette[i] = {bgr.Read<uint8_t>(), bgr.Read<uint8_t>(), bgr.Read<uint8_t>()};
    return palette;
}

Bytes ReadPixels(ByteReader& reader, const Header& header)
{
    constexpr uint8_t kRun = 0x80;
    const size_t pixelSize = PixelSize(header.depth);
    const uint64_t size = uint64_t{header.width} * header.height * pixelSize;
    if (!(header.type & kRunLengthEncoded))
        return ToBytes(reader.ReadBytes(size));

    Bytes pixels;
    while (pixels.size() < size)
    {
        const uint8_t code = reader.Read<uint8_t>();
        const size_t count = code % kRun + 1u;
        const ByteView values = reader.ReadBytes(code & kRun ? pixelSize : count * pixelSize);
        for (size_t repeats = code & kRun ? count : 1; repeats > 0; --repeats)
            Append(pixels, values);
    }
    pixels.resize(static_cast<size_t>(size));
    return pixels;
}

void Mirror(Bitmap& bitmap)
{
    for (uint32_t y = 0; y < bitmap.height; ++y)
        std::ranges::reverse(bitmap.Row(y));
    if (bitmap.depth == 24)
        SwapRedAndBlue(bitmap.bits);
}

} // namespace

bool IsTga(ByteView file)
{
    if (file.size() < kHeaderSize)
        return false;
    ByteReader reader{file};
    const Header header = ReadHeader(reader);
    if (header.hasMap > 1 || (header.hasMap && !IsColourDepth(header.mapDepth)))
        return false;
    if (header.Kind() == kTrueColour)
        return IsColourDepth(header.depth);
    return header.depth == 8 && (header.Kind() == kGrey || (header.Kind() == kMapped && header.hasMap));
}

Bitmap DecodeTga(ByteView file)
{
    ByteReader reader{file};
    const Header header = ReadHeader(reader);
    reader.Skip(header.idLength);
    const Palette map = header.hasMap ? ReadMap(reader, header) : kGreyPalette;

    Bitmap bitmap = StartBitmap(header.width, header.height, header.Kind() == kTrueColour ? 24 : 8);
    bitmap.bits = ReadPixels(reader, header);
    if (header.Kind() == kTrueColour)
        bitmap.bits = ToBgr(bitmap.bits, header.depth);
    if (header.Kind() == kMapped)
        bitmap.palette = map;
    if (header.descriptor & kTopToBottom)
        FlipRows(bitmap);
    if (header.descriptor & kRightToLeft)
        Mirror(bitmap);
    return bitmap;
}

Bytes EncodeTga(const Bitmap& bitmap)
{
    ExpectSizeAtMost(bitmap, UINT16_MAX);
    const bool hasMap = bitmap.HasColourPalette();
    ByteWriter writer;
    writer.Write<uint8_t>(0);
    writer.Write<uint8_t>(hasMap);
    writer.Write<uint8_t>(bitmap.depth == 24 ? kTrueColour : hasMap ? kMapped : kGrey);
    writer.Write<uint16_t>(0);
    writer.Write<uint16_t>(hasMap ? 256 : 0);
    writer.Write<uint8_t>(hasMap ? 24 : 0);
    writer.Write<uint32_t>(0);
    writer.Write<uint16_t>(static_cast<uint16_t>(bitmap.width));
    writer.Write<uint16_t>(static_cast<uint16_t>(bitmap.height));
    writer.Write<uint8_t>(static_cast<uint8_t>(bitmap.depth));
    writer.Write<uint8_t>(kTopToBottom);
    if (hasMap)
        for (const PaletteEntry& entry : bitmap.palette)
            writer.WriteArray<uint8_t>(std::array{entry.blue, entry.green, entry.red});
    for (uint32_t y = 0; y < bitmap.height; ++y)
        writer.WriteBytes(bitmap.Row(y));
    return writer.Take();
}

} // namespace omvi
