#pragma once

#include <cstdint>

namespace omvi
{

/// A sensor file holds gain factors as fixed-point numbers with 4 integer and 12 fraction bits.
inline constexpr uint32_t kPackedGainOne = 1 << 12;

/// The nearest packed value. Factors beyond the range saturate, and what is not a number gives 0.
constexpr uint16_t PackGain(float factor)
{
    const double scaled = static_cast<double>(factor) * kPackedGainOne + 0.5;
    if (!(scaled > 0))
        return 0;
    return scaled < UINT16_MAX ? static_cast<uint16_t>(scaled) : UINT16_MAX;
}

constexpr float UnpackGain(uint16_t packed)
{
    return static_cast<float>(packed) / kPackedGainOne;
}

} // namespace omvi
