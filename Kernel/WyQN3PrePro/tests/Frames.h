#pragma once

#include "Simulators/Phantom/Frame.h"

#include "ImageView.h"

namespace omvi::prepro
{

using phantom::Flat;
using phantom::Frame;
using Pixels = std::vector<uint16_t>;

inline Image16 ViewOf(Frame& frame)
{
    return {frame.pixels.data(), static_cast<uint32_t>(frame.width), static_cast<uint32_t>(frame.height)};
}

template <class Pixel>
Pixels PixelsOf(CImageView<Pixel> view)
{
    Pixels pixels;
    view.ForEachPixel([&](Pixel pixel) { pixels.push_back(pixel); });
    return pixels;
}

} // namespace omvi::prepro
