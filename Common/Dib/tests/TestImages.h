#pragma once

#include "Common/Dib/DibPair.h"

#include <string>

// Pictures for the tests of the image libraries, and ImageMagick as their judge.

namespace omvi
{

enum class ImageKind
{
    Grey,
    Indexed,
    Grey16,
    Colour
};

/// A smooth slope that looks different when it is turned or mirrored, or has its colours swapped.
Bitmap TestBitmap(ImageKind kind, uint32_t width = 16, uint32_t height = 12);

/// The red, green and blue bytes of each pixel, top row first. A 16-bit sample counts with its high byte.
std::string RgbOf(const Bitmap& bitmap);

/// The same of a file, as ImageMagick reads it.
std::string RgbOfFile(const std::string& path);

/// Has ImageMagick write the bitmap with its `options`, in the format of the path's extension.
void WriteByImageMagick(const Bitmap& bitmap, const std::string& options, const std::string& path);

/// The largest difference between two bytes at the same place; 256 if the lengths differ.
int WorstDifference(std::string_view a, std::string_view b);

/// Frees the handles. Throws unless they are a sound pair.
Bitmap TakeBitmap(HGLOBAL header, HGLOBAL bits);

} // namespace omvi
