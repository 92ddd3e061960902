#pragma once

#include "Common/Dib/DibPair.h"
#include "Format/ImageFileReader.h"

// What QmLTools.dll does for this library. It is loaded on first use from this library's folder; without it these
// functions fail with `kBadArgument`, and everything else works.

namespace omvi
{

/// True also when QmLTools is missing.
bool ImagingToolsAreCompatible();

Bitmap ConvertTo24Bits(const Bitmap& bitmap);

/// The stream has 24-bit rows top-down and grey rows bottom-up.
Bytes CompressStrip(const Bitmap& bitmap, WORD type, int quality);

/// Fills the bits of a bitmap that has its size.
void DecompressStrip(HANDLE file, JpegStrip strip, Bitmap& bitmap);

DibPair ImportForeignFile(const char* path, char (&takeType)[5]);
void ExportForeignFile(const char* path, const Bitmap& bitmap, WORD compress, int quality);

} // namespace omvi
