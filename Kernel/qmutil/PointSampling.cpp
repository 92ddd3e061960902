#include "PointSampling.h"

#include "Common/Dib/Bitmap.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <numeric>

namespace omvi::util
{
namespace
{

/// Which `count` of `size` positions are kept. The inner ones are spread as the steps of a line are.
std::vector<size_t> SamplePositions(size_t size, size_t count)
{
    std::vector<size_t> positions(count, size - 1);
    if (count == size)
    {
        std::iota(positions.begin(), positions.end(), size_t{0});
        return positions;
    }

    const auto last = static_cast<int64_t>(size - 1);
    auto next = positions.begin();
    *next++ = 0;
    int64_t error = last / 2;
    for (size_t position = 1; position < size && next != positions.end(); ++position)
    {
        error -= static_cast<int64_t>(count - 2);
        if (error < 0)
        {
            *next++ = position;
            error += last;
        }
    }
    return positions;
}

} // namespace

Bytes SamplePixels(ByteView bits, size_t bytesPerPixel, Extent source, Extent target)
{
    const uint64_t rowSize = RoundUpTo4(uint64_t{source.width} * bytesPerPixel);
    if (source.height > bits.size() / rowSize)
        throw TruncatedInput{};

    const std::vector<size_t> columns = SamplePositions(source.width, target.width);
    ByteWriter pixels;
    for (const size_t row : SamplePositions(source.height, target.height))
        for (const size_t column : columns)
            pixels.WriteBytes(bits.subspan(static_cast<size_t>(row * rowSize) + column * bytesPerPixel, bytesPerPixel));
    return pixels.Take();
}

} // namespace omvi::util
