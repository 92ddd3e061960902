#pragma once

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <string>

namespace omvi
{

/// A file may hold any other value too.
enum class ImgPixelType : uint16_t
{
    Byte = 0,
    DiagnosisByte = 1, ///< written by the preprocessing for 8-bit raw data; no reader takes it
    Word = 2,
    WordAlternative = 4, ///< read like `Word`, never written
};

/// The start of an IMG raw image file. The comment follows it, then the pixels row after row without padding.
struct ImgHeader
{
    static constexpr size_t kSize = 64;

    uint16_t commentLength = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    ImgPixelType pixelType = ImgPixelType::Word;
    bool hasMagic = true; ///< whether the file that was read starts with "IM"; the magic is always written

    /// 8 or 16; 0 for a pixel type that cannot be read.
    uint16_t BitsPerPixel() const;

    /// The size that the header announces for the pixels. Compare it with the file before allocating.
    uint64_t PixelBytes() const { return uint64_t{width} * height * (BitsPerPixel() / 8); }
};

/// Leaves the reader at the comment. Throws `TruncatedInput`; judging the values is up to the caller.
ImgHeader ReadImgHeader(ByteReader& reader);

void WriteImgHeader(ByteWriter& writer, const ImgHeader& header);

/// The header and the comment, as a loader takes them from the start of a file.
struct ImgHead
{
    ImgHeader header;
    std::string comment; ///< what its field holds before the first NUL
};

/// Leaves the reader at the pixels. Throws `TruncatedInput`; judging the values is up to the caller.
ImgHead ReadImgHead(ByteReader& reader);

} // namespace omvi
