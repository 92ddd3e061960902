#pragma once

#include "Common/Dib/Palette.h"
#include "Platform/ByteWriter.h"
#include "Platform/GlobalBlock.h"

namespace omvi
{

/// The header block of a take's bitmap: 1064 bytes with the grey palette for 8 bits; for more bits 131114 bytes with
/// the identity lookup table and a closing 0. Throws `std::bad_alloc`.
inline GlobalBlock GreyHeaderBlock(uint32_t width, uint32_t height, uint16_t bitCount, int32_t xPelsPerMeter,
                                   int32_t yPelsPerMeter)
{
    const BITMAPINFOHEADER header{.biSize = sizeof header,
                                  .biWidth = static_cast<LONG>(width),
                                  .biHeight = static_cast<LONG>(height),
                                  .biPlanes = 1,
                                  .biBitCount = bitCount,
                                  .biCompression = BI_RGB,
                                  .biSizeImage = width * height * (bitCount / 8u),
                                  .biXPelsPerMeter = xPelsPerMeter,
                                  .biYPelsPerMeter = yPelsPerMeter};
    ByteWriter block;
    block.WriteBytes(AsBytes(std::span{&header, 1}));
    if (bitCount == 8)
        block.WriteBytes(AsBytes(kGreyPalette));
    else
        for (uint32_t value = 0; value <= UINT16_MAX + 1; ++value)
            block.Write<uint16_t>(static_cast<uint16_t>(value));
    return GlobalBlock::CopyOf(block.View());
}

} // namespace omvi
