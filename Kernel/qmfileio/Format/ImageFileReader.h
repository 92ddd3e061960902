#pragma once

#include "Format/ImageTexts.h"

namespace omvi
{

/// Each of these needs the bitmap header, with its palette or table.
inline constexpr uint32_t kBitmapParts = ImagePart::kHeader | ImagePart::kBits | ImagePart::kResolution;

/// Where a file keeps its JPEG stream.
struct JpegStrip
{
    uint32_t offset;
    uint32_t length;
};

/// The selected parts of a file.
struct LoadedImage
{
    Bitmap bitmap; ///< without bits if they are not selected, or still to be decoded from `jpeg`
    std::optional<JpegStrip> jpeg;
    bool isColour = false;
    bool hasTrailer = false;
    ImageTexts texts;
    Bytes description; ///< the comment, its NUL and the extension; empty if neither is selected and present
};

/// Insists on one of the library's own files. Grey rows are taken as bottom-up.
LoadedImage ReadImageFile(ByteView file, uint32_t parts);

/// Takes baseline TIFF from anywhere, padded to multiples of 4. Rows are taken as top-down.
LoadedImage ImportTiffFile(ByteView file, uint32_t parts);

} // namespace omvi
