#pragma once

#include "Platform/Bytes.h"

#include "ImageData.h"

#include <optional>

// The raw diagnosis file: an IMG file of the unprocessed image, followed by chunks that say how it was processed.

namespace omvi::prepro
{

/// A raw file as far as a replay needs it.
struct RawFile
{
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint16_t> pixels;
    QN3IMAGEDATA record; ///< without its pixels
};

/// Nothing for a file that is cut, has no 16-bit pixels or lacks the image data chunk.
std::optional<RawFile> ParseRawFile(ByteView file);

/// What stands before the pixels: the IMG header and its comment.
Bytes EncodeRawFileHead(Image16 raw, bool twelveBits);

Bytes EncodeImageDataChunk(const QN3IMAGEDATA& record);

} // namespace omvi::prepro
