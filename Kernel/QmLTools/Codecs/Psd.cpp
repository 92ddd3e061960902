#include "Codecs/Codecs.h"
#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Codecs/Rows.h"

// Only the merged picture at the file's end is read and written; layers are passed over.

namespace omvi
{
namespace
{

constexpr std::string_view kMagic = "8BPS";
constexpr uint16_t kVersion = 1;
constexpr size_t kReservedSize = 6;
constexpr uint32_t kLargestSize = 30000;
constexpr uint16_t kRaw = 0, kPacked = 1;

enum class Mode : uint16_t
{
    BlackAndWhite = 0,
    Grey = 1,
    Indexed = 2,
    Rgb = 3,
    Duotone = 8
};

struct Header
{
    uint16_t channels;
    uint32_t height;
    uint32_t width;
    uint16_t depth;
    Mode mode;
};

ByteView ReadSection(ByteReader& reader)
{
    return reader.ReadBytes(reader.Read<uint32_t>());
}

Palette ReadPalette(Mode mode, ByteView section)
{
    if (mode != Mode::Indexed)
        return mode == Mode::BlackAndWhite ? kBlackOnWhite : kGreyPalette;
    ByteReader reader{section};
    Palette palette;
    for (const auto component : kRedGreenBlue)
        for (PaletteEntry& entry : palette)
            entry.*component = reader.Read<uint8_t>();
    return palette;
}

Bytes To8BitValues(ByteView row, const Header& header)
{
    if (header.depth != 16)
        return UnpackValues(row, header.depth, header.width);
    Bytes highBytes(header.width);
    for (size_t x = 0; x < highBytes.size(); ++x)
        highBytes[x] = row[2 * x];
    return highBytes;
}

/// The first `count` channels, each with its top row first.
std::vector<Bytes> ReadChannels(ByteReader& reader, const Header& header, size_t count)
{
    const uint16_t compression = reader.Read<uint16_t>();
    ExpectSupported(compression == kRaw || compression == kPacked);
    const uint64_t packedRows = compression == kPacked ? uint64_t{header.channels} * header.height : 0;
    ByteReader packedSizes{reader.ReadBytes(packedRows * sizeof(uint16_t)), std::endian::big};

    const auto rowSize = static_cast<size_t>((uint64_t{header.width} * header.depth + 7) / 8);
    const auto nextRow = [&] {
        return compression == kPacked ? UnpackBits(reader.ReadBytes(packedSizes.Read<uint16_t>()), rowSize)
                                      : ToBytes(reader.ReadBytes(rowSize));
    };
    std::vector<Bytes> channels(count);
    for (Bytes& channel : channels)
        for (uint32_t y = 0; y < header.height; ++y)
            Append(channel, To8BitValues(nextRow(), header));
    return channels;
}

} // namespace

bool IsPsd(ByteView file)
{
    return AsText(file).starts_with(kMagic);
}

Bitmap DecodePsd(ByteView file)
{
    ByteReader reader{file, std::endian::big};
    reader.Skip(kMagic.size());
    ExpectSupported(reader.Read<uint16_t>() == kVersion);
    reader.Skip(kReservedSize);
    const Header header{reader.Read<uint16_t>(), reader.Read<uint32_t>(), reader.Read<uint32_t>(),
                        reader.Read<uint16_t>(), reader.Read<Mode>()};
    ExpectSupported(header.mode <= Mode::Rgb || header.mode == Mode::Duotone);
    ExpectSupported(header.mode == Mode::BlackAndWhite ? header.depth == 1 : header.depth == 8 || header.depth == 16);

    const bool isRgb = header.mode == Mode::Rgb;
    Bitmap bitmap = StartBitmap(header.width, header.height, isRgb ? 24 : 8);
    bitmap.palette = ReadPalette(header.mode, ReadSection(reader));
    ReadSection(reader); // image resources
    ReadSection(reader); // layers and masks

    const size_t channelCount = bitmap.depth / 8;
    Expect(header.channels >= channelCount);
    const std::vector<Bytes> channels = ReadChannels(reader, header, channelCount);
    bitmap.bits = isRgb ? Interleave(channels[0], channels[1], channels[2]) : channels[0];
    FlipRows(bitmap);
    return bitmap;
}

Bytes EncodePsd(const Bitmap& bitmap)
{
    // Not every reader takes indexed colours.
    if (bitmap.HasColourPalette())
        return EncodePsd(To24Bits(bitmap));

    ExpectSizeAtMost(bitmap, kLargestSize);
    const auto channelCount = static_cast<uint16_t>(bitmap.depth / 8);
    const Mode mode = bitmap.depth == 24 ? Mode::Rgb : Mode::Grey;
    ByteWriter writer{std::endian::big};
    writer.WriteBytes(AsBytes(kMagic));
    writer.Write<uint16_t>(kVersion);
    writer.WriteZeros(kReservedSize);
    writer.Write<uint16_t>(channelCount);
    writer.Write<uint32_t>(bitmap.height);
    writer.Write<uint32_t>(bitmap.width);
    writer.Write<uint16_t>(8);
    writer.Write<Mode>(mode);

    writer.Write<uint32_t>(0); // palette
    writer.Write<uint32_t>(0); // image resources
    writer.Write<uint32_t>(0); // layers and masks

    writer.Write<uint16_t>(kRaw);
    for (size_t channel = 0; channel < channelCount; ++channel)
        for (uint32_t y = 0; y < bitmap.height; ++y)
            writer.WriteBytes(mode == Mode::Rgb ? Plane(bitmap.Row(y), channel) : ToBytes(bitmap.Row(y)));
    return writer.Take();
}

} // namespace omvi
