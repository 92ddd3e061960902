#pragma once

#include "Common/Dib/Bitmap.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

// What the codecs share. A decoder adds rows as it finds their data, so a size that a file merely claims costs nothing.

namespace omvi
{

/// A bitmap without bits yet. Fails for a size that no DIB can have.
Bitmap StartBitmap(uint64_t width, uint64_t height, uint16_t depth);

void Append(Bytes& bytes, ByteView more);

/// One byte for each of the first `count` values of a row of 1, 2, 4 or 8 bits per value, high bits first.
Bytes UnpackValues(ByteView row, unsigned bitsPerValue, size_t count);

/// Blue-green-red pixels from three planes of equal length.
Bytes Interleave(ByteView red, ByteView green, ByteView blue);

/// The red (0), green (1) or blue (2) bytes of blue-green-red pixels.
Bytes Plane(ByteView pixels, size_t index);

/// Adds a pixel of five bits each for red, green and blue.
void AppendRgb555(Bytes& pixels, uint16_t value);

/// For 1-bit images in which a set bit is ink.
inline constexpr Palette kBlackOnWhite{PaletteEntry{255, 255, 255}};

PaletteEntry ReadRgb(ByteReader& reader);

/// The run-length code of PICT and PSD, over units of one or two bytes. Fails if it yields less than `size` bytes.
Bytes UnpackBits(ByteView packed, size_t size, size_t unit = 1);
Bytes PackBits(ByteView row);

/// How often the first byte is repeated at the start of `bytes`, at most `limit`.
size_t RunLength(ByteView bytes, size_t limit);

int32_t PelsPerMeter(double dotsPerInch);
double DotsPerInch(int32_t pelsPerMeter);

/// For formats with 16-bit sizes.
void ExpectSizeAtMost(const Bitmap& bitmap, uint32_t limit);

} // namespace omvi
