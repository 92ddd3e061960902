#pragma once

#include "Platform/Bytes.h"

#include <cstdint>

namespace omvi::util
{

struct Extent
{
    size_t width;
    size_t height;
};

/// Picks rows and columns of a bitmap whose rows are padded to 4 bytes, the first and the last ones among them. The
/// target is at least 4 by 4 and no larger than the source. Its rows are not padded. Throws `TruncatedInput` when the
/// bits are too few.
Bytes SamplePixels(ByteView bits, size_t bytesPerPixel, Extent source, Extent target);

} // namespace omvi::util
