#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace omvi
{

/// Somebody else's image: `height` rows of `width` pixels, one row after the other.
template <class Pixel>
struct PixelGrid
{
    Pixel* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    size_t Count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    std::span<Pixel> Pixels() const { return {data, Count()}; }
    std::span<Pixel> Row(int32_t y) const { return Pixels().subspan(static_cast<size_t>(y) * width, width); }

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    Pixel& At(int32_t x, int32_t y) const { return data[static_cast<size_t>(y) * width + x]; }
};

} // namespace omvi
