#pragma once

#include <cstdint>

namespace omvi::phantom
{

/// 32 well-mixed bits for a position. Unlike a generator it has no state, so every build draws the same picture.
inline uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u + seed * 0xC2B2AE3Du;
    h = (h ^ (h >> 16)) * 0x7FEB352Du;
    h = (h ^ (h >> 15)) * 0x846CA68Bu;
    return h ^ (h >> 16);
}

/// Evenly spread from -1 to 1.
inline float Uniform(int x, int y, uint32_t seed)
{
    return static_cast<float>(static_cast<int32_t>(Hash(x, y, seed))) * 0x1p-31f;
}

/// Nearly normal with a deviation of 1: the sum of four bytes.
inline float Normal(int x, int y, uint32_t seed)
{
    const uint32_t h = Hash(x, y, seed);
    const auto sum = static_cast<int>((h & 255) + (h >> 8 & 255) + (h >> 16 & 255) + (h >> 24));
    return static_cast<float>(sum - 510) * (1 / 147.8f);
}

inline float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

/// Smooth blotches from -1 to 1, about one unit across. The coordinates must not be negative.
inline float Blotches(float x, float y, uint32_t seed)
{
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const float across = SmoothStep(x - static_cast<float>(column));
    const float down = SmoothStep(y - static_cast<float>(row));
    const auto along = [&](int r) {
        return Uniform(column, r, seed) * (1 - across) + Uniform(column + 1, r, seed) * across;
    };
    return along(row) * (1 - down) + along(row + 1) * down;
}

} // namespace omvi::phantom
