#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// An image as its rows or as its columns, for the steps that treat both alike.
struct Lines
{
    uint16_t* pixels;
    uint32_t count;
    uint32_t length;
    size_t lineStep;
    size_t pixelStep;

    uint16_t& At(size_t line, size_t position) const { return pixels[line * lineStep + position * pixelStep]; }
};

inline Lines RowsOf(Image16 image)
{
    return {image.pixels, image.height, image.width, image.pitch, 1};
}

inline Lines ColumnsOf(Image16 image)
{
    return {image.pixels, image.width, image.height, 1, image.pitch};
}

} // namespace omvi::prepro
