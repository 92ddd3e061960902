#pragma once

#include "Platform/Bytes.h"

#include <cstdint>
#include <optional>

namespace omvi
{

/// zlib streams and checksums in memory.
struct CZlibWrap
{
    static Bytes Compress(ByteView data, int level);

    /// Nothing for a stream that is damaged or unfinished, or that holds more than `limit` bytes or than memory does.
    /// Bytes behind the stream's end are ignored.
    static std::optional<std::vector<uint8_t>> Uncompress(ByteView stream, size_t limit);

    static uint32_t Crc32(ByteView data);
};

} // namespace omvi
