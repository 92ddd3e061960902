#pragma once

#include "Common/Dib/Bitmap.h"

// The file formats that Windows has no codec for. Decoders give, and encoders take, bitmaps of 8 or 24 bits.

namespace omvi
{

bool IsPcx(ByteView file);
Bitmap DecodePcx(ByteView file);
Bytes EncodePcx(const Bitmap& bitmap);

bool IsPict(ByteView file);
Bitmap DecodePict(ByteView file);
Bytes EncodePict(const Bitmap& bitmap);

/// PGM and PPM, binary or in decimal text.
bool IsPnm(ByteView file);
Bitmap DecodePnm(ByteView file);
Bytes EncodePgm(const Bitmap& bitmap);
Bytes EncodePpm(const Bitmap& bitmap);

bool IsPsd(ByteView file);
Bitmap DecodePsd(ByteView file);
Bytes EncodePsd(const Bitmap& bitmap);

/// The format has no magic: this only says that the header makes sense.
bool IsTga(ByteView file);
Bitmap DecodeTga(ByteView file);
Bytes EncodeTga(const Bitmap& bitmap);

/// Decodes a file in any of these formats. None if it is in none of them.
std::optional<Bitmap> DecodeByOwnCodec(ByteView file);

} // namespace omvi
