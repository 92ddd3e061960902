#include "ImageDescription.h"

#include "Fix32.h"

namespace omvi
{
namespace
{

TW_INT16 PixelTypeOf(const CDibImage& image)
{
    switch (image.BitsPerPixel())
    {
    case 1:
        return TWPT_BW;
    case 4:
    case 8:
        return image.IsGrayPalette() ? TWPT_GRAY : TWPT_PALETTE;
    case 24:
        return TWPT_RGB;
    default:
        return TWPT_GRAY;
    }
}

} // namespace

ImageDescription ImageDescription::FromImage(const CDibImage& image)
{
    return {image.Width(), image.Height(), image.BitsPerPixel(), PixelTypeOf(image), image.GetXDpi(), image.GetYDpi()};
}

TW_IMAGEINFO ImageDescription::ToImageInfo() const
{
    TW_IMAGEINFO info{.XResolution = ToFix32(xResolution),
                      .YResolution = ToFix32(yResolution),
                      .ImageWidth = static_cast<TW_INT32>(width),
                      .ImageLength = static_cast<TW_INT32>(height),
                      .SamplesPerPixel = static_cast<TW_INT16>(pixelType == TWPT_RGB ? 3 : 1),
                      .BitsPerPixel = static_cast<TW_INT16>(bitsPerPixel),
                      .Planar = FALSE,
                      .PixelType = pixelType,
                      .Compression = TWCP_NONE};
    std::fill_n(info.BitsPerSample, info.SamplesPerPixel, bitsPerPixel / info.SamplesPerPixel);
    return info;
}

} // namespace omvi
