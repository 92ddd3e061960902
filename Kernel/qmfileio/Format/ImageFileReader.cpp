#include "Format/ImageFileReader.h"

#include "Format/FileIoFailure.h"
#include "Format/PixelLayout.h"

#include <numeric>

namespace omvi
{
namespace
{

using FileIoError::kBadTag;

bool HasLookupTable(const Ifd& ifd)
{
    const IfdEntry* table = ifd.Find(Tag::TransferFunction);
    return table && table->count == kLookupTableLength;
}

std::vector<uint16_t> ReadLookupTable(const Ifd& ifd)
{
    if (HasLookupTable(ifd))
        return ifd.ReaderAt(ifd.Get(Tag::TransferFunction).value).ReadArray<uint16_t>(kLookupTableLength);
    std::vector<uint16_t> identity(kLookupTableLength);
    std::iota(identity.begin(), identity.end(), uint16_t{0});
    return identity;
}

Palette ReadPalette(const Ifd& ifd)
{
    ByteReader reader = ifd.ReaderAt(ifd.Get(Tag::ColorMap).value);
    Palette palette;
    for (const auto component : kRedGreenBlue)
        for (PaletteEntry& entry : palette)
            entry.*component = static_cast<uint8_t>(reader.Read<uint16_t>() >> 8);
    return palette;
}

int32_t ReadPelsPerMeter(const Ifd& ifd, Tag tag, uint32_t unit)
{
    constexpr uint64_t kTenthMillimetresPerMetre = 10000;
    const uint64_t tenthMillimetresPerUnit = unit == kUnitInch ? 254 : 100;
    ByteReader reader = ifd.ReaderAt(ifd.Get(tag).value);
    const uint32_t numerator = reader.Read<uint32_t>();
    const uint32_t denominator = reader.Read<uint32_t>();
    Require(denominator != 0, kBadTag);
    return static_cast<int32_t>(numerator * kTenthMillimetresPerMetre / (denominator * tenthMillimetresPerUnit));
}

/// Everything but the bits.
Bitmap ReadBitmapHeader(const Ifd& ifd, const PixelLayout& layout, uint32_t parts)
{
    Bitmap bitmap{layout.width, layout.height, layout.depth};
    if ((parts & kBitmapParts) && layout.hasPalette)
        bitmap.palette = ReadPalette(ifd);
    if ((parts & kBitmapParts) && layout.depth == 16)
        bitmap.lookupTable = ReadLookupTable(ifd);

    if ((parts & ImagePart::kResolution) && ifd.Find(Tag::XResolution) && ifd.Find(Tag::YResolution))
    {
        const uint32_t unit = ifd.Number(Tag::ResolutionUnit, kUnitInch);
        if (unit == kUnitInch || unit == kUnitCentimetre)
        {
            bitmap.xPelsPerMeter = ReadPelsPerMeter(ifd, Tag::XResolution, unit);
            bitmap.yPelsPerMeter = ReadPelsPerMeter(ifd, Tag::YResolution, unit);
        }
    }
    return bitmap;
}

/// The strips one after another. What exceeds the image is ignored; strips that do not fill it are an error.
Bytes JoinStrips(const Ifd& ifd, const PixelLayout& layout)
{
    const std::vector<uint32_t> offsets = ifd.Numbers(Tag::StripOffsets);
    const std::vector<uint32_t> counts =
        offsets.size() == 1 ? std::vector{static_cast<uint32_t>(layout.size)} : ifd.Numbers(Tag::StripByteCounts);
    Require(layout.size <= ifd.File().size(), FileIoError::kReadFailed);

    const bool wholeRowsOnly = layout.depth == 24 || layout.width % 4 != 0;
    const size_t unit = wholeRowsOnly ? layout.size / layout.height : 1;
    Bytes pixels;
    pixels.reserve(layout.size);
    for (size_t i = 0; i < offsets.size() && pixels.size() < layout.size; ++i)
    {
        const size_t size = std::min(counts[i] / unit * unit, layout.size - pixels.size());
        const ByteView strip = ifd.ReaderAt(offsets[i]).ReadBytes(size);
        pixels.insert(pixels.end(), strip.begin(), strip.end());
    }
    Require(pixels.size() == layout.size, FileIoError::kReadFailed);
    return pixels;
}

/// In the order of the file's rows, each pixel as a DIB has it.
Bytes ReadPixels(const Ifd& ifd, const PixelLayout& layout)
{
    Bytes pixels = JoinStrips(ifd, layout);
    if (layout.depth == 24)
        SwapRedAndBlue(pixels);
    if (layout.depth == 16 && ifd.ByteOrder() == std::endian::big)
        for (size_t i = 0; i < pixels.size(); i += 2)
            std::swap(pixels[i], pixels[i + 1]);
    return pixels;
}

JpegStrip LocateJpeg(const Ifd& ifd, const PixelLayout& layout)
{
    Require(layout.width % 4 == 0 && ifd.Get(Tag::StripOffsets).count == 1, kBadTag);
    const JpegStrip strip{ifd.Number(Tag::StripOffsets), ifd.Number(Tag::JpegInterchangeFormatLength)};
    ifd.ReaderAt(strip.offset).Skip(strip.length);

    // A stream spends at least one bit on each block of 8 x 8 pixels.
    constexpr uint64_t kMostPixelsPerByte = 8 * 8 * 8;
    Require(uint64_t{layout.width} * layout.height <= strip.length * kMostPixelsPerByte, FileIoError::kReadFailed);
    return strip;
}

Bytes ReadDescription(const Ifd& ifd, uint32_t parts)
{
    const bool withComment = (parts & ImagePart::kComment) && ifd.Find(Tag::ImageDescription);
    const bool withExtension = (parts & (ImagePart::kAutoCorr | ImagePart::kXRayParam)) && ifd.Find(Tag::Extension);
    if (!withComment && !withExtension)
        return {};

    const std::string_view field = withComment ? ifd.Text(Tag::ImageDescription) : "";
    const std::string_view extension = withExtension ? ifd.Text(Tag::Extension) : "";
    const size_t fieldSize = std::max<size_t>(field.size(), 1);
    std::string block{FieldText(field.substr(0, fieldSize - 1))};
    block.append(1, '\0').append(extension).resize(fieldSize + extension.size());
    return ToBytes(AsBytes(block));
}

LoadedImage Load(const Ifd& ifd, const PixelLayout& layout, uint32_t parts)
{
    LoadedImage image;
    image.isColour = layout.depth == 24 || layout.hasPalette;
    image.bitmap = ReadBitmapHeader(ifd, layout, parts);
    if ((parts & ImagePart::kBits) && layout.isJpeg)
        image.jpeg = LocateJpeg(ifd, layout);
    else if (parts & ImagePart::kBits)
        image.bitmap.bits = ReadPixels(ifd, layout);

    ReadTagTexts(ifd, parts, image.texts);
    image.hasTrailer = HasTrailer(ifd);
    if (image.hasTrailer)
        ReadTrailer(ifd, image.texts);
    image.description = ReadDescription(ifd, parts);
    return image;
}

void RequireJpegTags(const Ifd& ifd, const PixelLayout& layout)
{
    Require(!layout.isJpeg || (ifd.Find(Tag::JpegInterchangeFormat) && ifd.Find(Tag::JpegInterchangeFormatLength)),
            kBadTag);
}

} // namespace

LoadedImage ReadImageFile(ByteView file, uint32_t parts)
{
    const Ifd ifd = OpenOwnFile(file);
    const PixelLayout layout = ReadOwnPixelLayout(ifd);
    for (const TagText& field : kTagTexts)
        Require(ifd.Find(field.tag), kBadTag);
    Require(ifd.Find(Tag::YResolution) && ifd.Get(Tag::DateTime).count == kDateTimeSize, kBadTag);
    Require(layout.depth != 16 || HasLookupTable(ifd), kBadTag);
    RequireJpegTags(ifd, layout);
    RequireTrailer(ifd);

    LoadedImage image = Load(ifd, layout, parts);
    if (!image.bitmap.bits.empty() && layout.depth == 24)
        FlipRows(image.bitmap);
    return image;
}

LoadedImage ImportTiffFile(ByteView file, uint32_t parts)
{
    const Ifd ifd{file};
    const PixelLayout layout = ReadPixelLayout(ifd);
    const uint32_t stripCount = ifd.Get(Tag::StripOffsets).count;
    Require(stripCount == 1 || ifd.Get(Tag::StripByteCounts).count == stripCount, kBadTag);
    RequireJpegTags(ifd, layout);

    LoadedImage image = Load(ifd, layout, parts);
    if (!image.bitmap.bits.empty())
        FlipRows(image.bitmap);
    PadToMultiplesOf4(image.bitmap);
    image.description.resize(std::max<size_t>(image.description.size(), kMinimumCommentSize));
    return image;
}

} // namespace omvi
