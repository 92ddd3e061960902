#pragma once

#include "Common/Dib/Bitmap.h"
#include "Platform/GlobalBlock.h"

namespace omvi
{

/// Owns an image in the form in which it crosses library boundaries.
struct DibPair
{
    /// A BITMAPINFOHEADER, then the palette of an 8-bit image or the lookup table of a 16-bit image.
    GlobalBlock header;
    /// The bottom row first.
    GlobalBlock bits;

    /// A bitmap without bits gives a pair without a bits block.
    static DibPair Of(const Bitmap& bitmap);

    static DibPair Adopt(HGLOBAL header, HGLOBAL bits)
    {
        return {GlobalBlock::Adopt(header), GlobalBlock::Adopt(bits)};
    }
};

/// 1064 for 8 bits, 131112 for 16 bits, else 44.
size_t DibHeaderSize(uint16_t depth);

/// The bytes from one row of a DIB to the next.
size_t DibStride(const Bitmap& bitmap);

/// Size, depth and resolution alone. None unless the size is positive and the depth 8, 16 or 24.
std::optional<Bitmap> ShapeOf(const BITMAPINFOHEADER& header);

/// Copies the rows of a DIB into a bitmap of its shape.
void CopyRows(const BYTE* dibBits, Bitmap& bitmap);

/// Copies an image whose memory the caller vouches for. None where `ShapeOf` gives none.
std::optional<Bitmap> ToBitmap(const BITMAPINFOHEADER& header, const BYTE* bits);

/// Copies a pair. None also for a block that is missing or too small; `biSizeImage` is not relied on.
std::optional<Bitmap> ToBitmap(HGLOBAL header, HGLOBAL bits);

/// Turns a 16-bit pair into an 8-bit grey one through its lookup table, within the same two handles. `bits` may be
/// null. Any other pair, or one whose blocks are too small, stays as it is; the latter gives false.
bool ReduceTo8Bits(HGLOBAL header, HGLOBAL bits);

} // namespace omvi
