#pragma once

#include "Format/Ifd.h"

namespace omvi
{

/// How a TIFF file stores its pixels. Only layouts that the library can read get this far.
struct PixelLayout
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t depth = 0;
    size_t size = 0; ///< of the uncompressed pixels
    bool hasPalette = false;
    bool isJpeg = false;
};

/// For a file from anywhere.
PixelLayout ReadPixelLayout(const Ifd& ifd);

/// Makes the checks with which every use of one of the library's own files begins.
Ifd OpenOwnFile(ByteView file);

/// For one of the library's own files: one strip, a width that needs no padding, a resolution per centimetre.
PixelLayout ReadOwnPixelLayout(const Ifd& ifd);

} // namespace omvi
