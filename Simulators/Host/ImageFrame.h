#pragma once

#include "Simulators/Host/HostState.h"
#include "Simulators/Phantom/Frame.h"

namespace omvi::host
{

/// The pixels of an image of 8 or 16 bits as a frame, with the rows in the order in which they came.
inline phantom::Frame FrameOf(const Image& image)
{
    phantom::Frame frame{image.width, image.height, {}};
    const size_t size = image.bitCount / 8;
    for (size_t at = 0; at < image.pixels.size(); at += size)
    {
        const auto byte = [&](size_t offset) { return std::to_integer<uint16_t>(image.pixels[at + offset]); };
        frame.pixels.push_back(static_cast<uint16_t>(size == 2 ? byte(0) | byte(1) << 8 : byte(0)));
    }
    return frame;
}

} // namespace omvi::host
