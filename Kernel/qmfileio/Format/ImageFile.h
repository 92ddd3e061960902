#pragma once

#include "Format/ImageTexts.h"

namespace omvi
{

/// The comment and the extension text, which cross the library's interface in one block.
struct Description
{
    std::string comment;   ///< without its NUL
    std::string extension; ///< up to and with its NUL, else to the block's end; empty without one
};

/// What follows the comment is an extension only if it looks like one.
Description ParseDescription(ByteView block);

/// The contents of an image file, on their way into it.
struct ImageFile
{
    Bitmap bitmap;
    ImageTexts texts;
    Description description;
};

enum class RowOrder
{
    TopDown,
    BottomUp
};

/// The pixels as an uncompressed strip. Colour rows are always top-down, so `greyRows` is for 8 and 16 bits.
Bytes EncodeStrip(Bitmap bitmap, RowOrder greyRows);

/// A whole file with an uncompressed strip.
Bytes EncodeImageFile(const ImageFile& image, RowOrder greyRows);

/// A whole file with a JPEG stream for its strip: top-down for 24 bits, bottom-up for grey.
Bytes EncodeJpegImageFile(const ImageFile& image, ByteView stream);

/// `file` with the selected parts taken from `image`. Whatever follows the trailer is kept.
Bytes UpdateImageFile(ByteView file, const ImageFile& image, uint32_t parts);

} // namespace omvi
