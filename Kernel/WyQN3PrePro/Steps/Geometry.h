#pragma once

#include "ImageView.h"

#include <algorithm>

namespace omvi::prepro
{

/// Copies the rectangle that both have in common at their top left.
template <class Pixel>
void Copy(CImageView<Pixel> source, CImageView<Pixel> destination)
{
    for (uint32_t y = 0; y < std::min(source.height, destination.height); ++y)
        std::copy_n(source.Row(y).begin(), std::min(source.width, destination.width), destination.Row(y).begin());
}

template <class Pixel>
void MirrorVertically(CImageView<Pixel> image)
{
    for (uint32_t y = 0; y < image.height / 2; ++y)
        std::ranges::swap_ranges(image.Row(y), image.Row(image.height - 1 - y));
}

/// Visits the source tile by tile, so that the columns it is written to stay in the cache.
template <class Pixel, class Move>
void ForEachPixelInTiles(CImageView<Pixel> source, Move move)
{
    constexpr uint32_t kTileHeight = 32;
    for (uint32_t top = 0; top < source.height; top += kTileHeight)
        for (uint32_t x = 0; x < source.width; ++x)
            for (uint32_t y = top; y < std::min(top + kTileHeight, source.height); ++y)
                move(x, y, source.At(x, y));
}

/// Turns clockwise, with row 0 as the top. The destination has the turned shape and does not overlap the source.
template <class Pixel>
void Rotate(CImageView<Pixel> source, CImageView<Pixel> destination, uint32_t quarterTurns)
{
    const uint32_t right = source.width - 1;
    const uint32_t bottom = source.height - 1;
    switch (quarterTurns % 4)
    {
    case 0:
        Copy(source, destination);
        break;
    case 1:
        ForEachPixelInTiles(source,
                            [=](uint32_t x, uint32_t y, Pixel pixel) { destination.At(bottom - y, x) = pixel; });
        break;
    case 2:
        for (uint32_t y = 0; y < source.height; ++y)
            std::ranges::reverse_copy(source.Row(y), destination.Row(bottom - y).begin());
        break;
    case 3:
        ForEachPixelInTiles(source, [=](uint32_t x, uint32_t y, Pixel pixel) { destination.At(y, right - x) = pixel; });
        break;
    }
}

} // namespace omvi::prepro
