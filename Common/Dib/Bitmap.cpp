#include "Common/Dib/Bitmap.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace omvi
{

std::optional<size_t> PixelBytes(uint64_t width, uint64_t height, uint16_t depth)
{
    constexpr uint64_t kLimit = std::numeric_limits<int32_t>::max();
    const uint64_t pixelSize = depth / 8;
    if (width == 0 || height == 0 || pixelSize == 0 || width > kLimit || height > kLimit)
        return std::nullopt;
    if (RoundUpTo4(width) * RoundUpTo4(height) > kLimit / pixelSize)
        return std::nullopt;
    return static_cast<size_t>(width * height * pixelSize);
}

void FlipRows(Bitmap& bitmap)
{
    for (uint32_t y = 0; y < bitmap.height / 2; ++y)
        std::ranges::swap_ranges(bitmap.Row(y), bitmap.Row(bitmap.height - 1 - y));
}

void SwapRedAndBlue(std::span<std::byte> pixels)
{
    for (size_t i = 0; i + 2 < pixels.size(); i += 3)
        std::swap(pixels[i], pixels[i + 2]);
}

void PadToMultiplesOf4(Bitmap& bitmap)
{
    if (bitmap.width % 4 == 0 && bitmap.height % 4 == 0)
        return;
    const Bitmap source = bitmap;
    bitmap.width = static_cast<uint32_t>(RoundUpTo4(source.width));
    bitmap.height = static_cast<uint32_t>(RoundUpTo4(source.height));
    if (source.bits.empty())
        return;
    bitmap.bits.assign(bitmap.RowSize() * bitmap.height, std::byte{});
    for (uint32_t y = 0; y < source.height; ++y)
        std::ranges::copy(source.Row(y), bitmap.Row(y).begin());
}

void ApplyLookupTable(Bitmap& bitmap)
{
    if (bitmap.depth != 16)
        return;
    Bytes& bits = bitmap.bits;
    for (size_t i = 0; i < bits.size() / 2; ++i)
    {
        const size_t sample = std::to_integer<size_t>(bits[2 * i]) | std::to_integer<size_t>(bits[2 * i + 1]) << 8;
        bits[i] = static_cast<std::byte>(bitmap.lookupTable[sample] >> 8);
    }
    bits.resize(bits.size() / 2);
    bitmap.depth = 8;
    bitmap.palette = kGreyPalette;
    bitmap.lookupTable.clear();
}

} // namespace omvi
