#pragma once

#include "Common/Dib/Bitmap.h"

#include <string_view>

namespace omvi
{

/// Tells the format by the file's contents.
Bitmap DecodeForeignFile(ByteView file);

using Encoder = Bytes (*)(const Bitmap& bitmap, int quality);

/// Tells the format by the extension of a path. The encoder takes 8 or 24 bits.
Encoder EncoderFor(std::string_view path);

} // namespace omvi
