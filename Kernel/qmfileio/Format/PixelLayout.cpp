#include "Format/PixelLayout.h"

#include "Common/Dib/Bitmap.h"
#include "Format/FileIoFailure.h"

namespace omvi
{
namespace
{

using FileIoError::kBadTag;

uint16_t ReadDepth(const Ifd& ifd)
{
    if (ifd.Get(Tag::BitsPerSample).count > 1)
        return 24;
    const uint32_t depth = ifd.Number(Tag::BitsPerSample);
    Require(depth == 8 || depth == 16, FileIoError::kReadFailed);
    return static_cast<uint16_t>(depth);
}

PixelLayout ReadCommonLayout(const Ifd& ifd)
{
    PixelLayout layout{ifd.Number(Tag::ImageWidth), ifd.Number(Tag::ImageLength), ReadDepth(ifd)};
    const std::optional<size_t> size = PixelBytes(layout.width, layout.height, layout.depth);
    Require(size.has_value(), kBadTag);
    layout.size = *size;

    const uint32_t compression = ifd.Number(Tag::Compression, kCompressionNone);
    layout.isJpeg = compression == kCompressionJpeg;
    Require(layout.isJpeg || compression == kCompressionNone, kBadTag);
    Require(!layout.isJpeg || layout.depth != 16, FileIoError::kReadFailed);

    const bool isRgb = layout.depth == 24;
    const uint32_t usualPhotometric = isRgb ? kPhotometricRgb : kPhotometricGrey;
    const uint32_t photometric = ifd.Number(Tag::PhotometricInterpretation, usualPhotometric);
    layout.hasPalette = photometric == kPhotometricPalette && layout.depth == 8;
    Require(layout.hasPalette ? ifd.Get(Tag::ColorMap).count == kColorMapLength : photometric == usualPhotometric,
            kBadTag);
    Require(isRgb || ifd.Number(Tag::SamplesPerPixel, 1) == 1, kBadTag);
    return layout;
}

} // namespace

PixelLayout ReadPixelLayout(const Ifd& ifd)
{
    const PixelLayout layout = ReadCommonLayout(ifd);
    if (layout.depth == 24)
    {
        Require(ifd.Numbers(Tag::BitsPerSample) == std::vector<uint32_t>{8, 8, 8}, kBadTag);
        Require(ifd.Number(Tag::SamplesPerPixel, 3) == 3, kBadTag);
        Require(ifd.Number(Tag::PlanarConfiguration, kPlanarInterleaved) == kPlanarInterleaved, kBadTag);
    }
    return layout;
}

Ifd OpenOwnFile(ByteView file)
{
    constexpr size_t kHeaderSize = 8;
    Require(AsText(ByteReader{file}.ReadBytes(kHeaderSize)).starts_with("II"), kBadTag);
    Ifd ifd{file};
    Require(ifd.NextOffset() <= file.size(), FileIoError::kBadNextDirectory);
    return ifd;
}

PixelLayout ReadOwnPixelLayout(const Ifd& ifd)
{
    Require(ifd.Number(Tag::ImageWidth) % 4 == 0, kBadTag);
    const PixelLayout layout = ReadCommonLayout(ifd);
    Require(ifd.Get(Tag::ImageDescription).count > sizeof(IfdEntry::value), kBadTag);
    Require(ifd.Get(Tag::StripOffsets).count == 1, kBadTag);
    Require(ifd.Find(Tag::SamplesPerPixel) && ifd.Find(Tag::XResolution), kBadTag);
    Require(ifd.Number(Tag::ResolutionUnit) == kUnitCentimetre, kBadTag);
    return layout;
}

} // namespace omvi
