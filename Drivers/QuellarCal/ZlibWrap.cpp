#include "ZlibWrap.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#define ZLIB_CONST
#include <zlib.h>

namespace omvi
{
namespace
{

constexpr size_t kOutputStep = 256 * 1024;

/// A noisy gain map shrinks to about half; reserving for twice that spares copying the output as it grows.
constexpr size_t kLikelyExpansion = 4;

const Bytef* In(ByteView bytes)
{
    return reinterpret_cast<const Bytef*>(bytes.data());
}

Bytef* Out(Bytes& bytes)
{
    return reinterpret_cast<Bytef*>(bytes.data());
}

std::optional<std::vector<uint8_t>> Inflate(z_stream& inflater, size_t limit)
{
    std::vector<uint8_t> output;
    output.reserve(std::min<size_t>(inflater.avail_in, limit / kLikelyExpansion) * kLikelyExpansion + kOutputStep);
    int status = Z_OK;
    while (status == Z_OK && inflater.total_out <= limit)
    {
        output.resize(inflater.total_out + kOutputStep);
        inflater.next_out = output.data() + inflater.total_out;
        inflater.avail_out = kOutputStep;
        status = inflate(&inflater, Z_NO_FLUSH);
    }
    if (status != Z_STREAM_END || inflater.total_out > limit)
        return std::nullopt;
    output.resize(inflater.total_out);
    return output;
}

} // namespace

Bytes CZlibWrap::Compress(ByteView data, int level)
{
    const auto dataSize = static_cast<uLong>(data.size());
    uLongf size = compressBound(dataSize);
    Bytes stream(size);
    if (compress2(Out(stream), &size, In(data), dataSize, level) != Z_OK)
        throw std::runtime_error{"the data could not be compressed"};
    stream.resize(size);
    return stream;
}

std::optional<std::vector<uint8_t>> CZlibWrap::Uncompress(ByteView stream, size_t limit)
{
    z_stream inflater{};
    inflater.next_in = In(stream);
    inflater.avail_in = static_cast<uInt>(stream.size());
    if (inflateInit(&inflater) != Z_OK)
        return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> owner{&inflater, &inflateEnd};
    try
    {
        return Inflate(inflater, limit);
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

uint32_t CZlibWrap::Crc32(ByteView data)
{
    return static_cast<uint32_t>(crc32_z(0, In(data), data.size()));
}

} // namespace omvi
