#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace omvi::phantom
{

/// Pixels row after row without padding.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;

    uint16_t& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    bool operator==(const Frame&) const = default;
};

/// The same value everywhere; as a scene, the exposure without an object.
Frame Flat(int width, int height, uint16_t value);

/// Turned clockwise, with row 0 as the top. Three turns give the upright read-out of a second-generation sensor, which
/// the preprocessing turns back.
Frame Turned(const Frame& frame, int quarterTurns);

/// With the rows in reverse order.
Frame Flipped(const Frame& frame);

/// With one more column at the left and at the right, as the sensors' lines have them.
Frame WithBorderColumns(const Frame& frame, uint16_t value = 0);

/// From -1 to 1; 0 when the sizes differ. A finished image is the negative of its scene, so the right way round it
/// gives less than -0.9, and any other way more than -0.7. Pixels that are 0 in either frame (masked) are left out.
double Correlation(const Frame& a, const Frame& b);

} // namespace omvi::phantom
