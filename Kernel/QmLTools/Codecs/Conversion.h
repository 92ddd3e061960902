#pragma once

#include "Common/Dib/Bitmap.h"

namespace omvi
{

// A 16-bit image is taken as it is displayed, through its lookup table.

Bitmap To24Bits(Bitmap bitmap);

/// Keeps the colours, as far as 256 can.
Bitmap To8Bits(Bitmap bitmap);

/// 8 bits with the grey palette: the luminance of each pixel.
Bitmap ToGrey(Bitmap bitmap);

/// Padded to multiples of 4: 8-bit grey if every pixel is grey, else 24 bits.
Bitmap Normalise(Bitmap bitmap);

} // namespace omvi
