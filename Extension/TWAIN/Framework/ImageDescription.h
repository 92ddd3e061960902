#pragma once

#include "DibImage.h"
#include "Platform/Twain.h"

namespace omvi
{

/// What an application is told about the image that it is going to get, which is always chunky and uncompressed.
struct ImageDescription
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerPixel = 0;
    TW_INT16 pixelType = TWPT_GRAY;
    /// In dots per inch, whatever ICAP_UNITS is.
    double xResolution = 0;
    double yResolution = 0;

    static ImageDescription FromImage(const CDibImage& image);

    uint32_t GetRowBytes() const { return static_cast<uint32_t>(RowBytes(width, bitsPerPixel)); }
    uint32_t GetAlignedRowBytes() const { return static_cast<uint32_t>(RoundUpTo4(GetRowBytes())); }
    TW_IMAGEINFO ToImageInfo() const;
};

} // namespace omvi
