#pragma once

#include "Common/Dib/Bitmap.h"

// The formats that the Windows Imaging Component knows. Its failures throw `ComError`.

namespace omvi
{

bool IsJpeg(ByteView file);
bool IsBmp(ByteView file);
bool IsTiff(ByteView file);

/// Whether Windows knows the format at all.
bool WindowsCanDecode(ByteView file);

/// The first picture of a file, with 24 bits.
Bitmap DecodeByWindows(ByteView file);

/// A header with its colour table and bits in one block, as the clipboard and TWAIN hand it over.
Bitmap DecodePackedDib(ByteView dib);

/// The rows of a stream with the width and depth of `shape` and at most its height; fails for any other.
Bitmap DecodeJpegOfShape(ByteView stream, const Bitmap& shape);

/// Takes 8 bits as grey values. `quality` runs from 0 to 100, the finest.
Bytes EncodeJpeg(const Bitmap& bitmap, int quality);

Bytes EncodeBmp(const Bitmap& bitmap);

} // namespace omvi
