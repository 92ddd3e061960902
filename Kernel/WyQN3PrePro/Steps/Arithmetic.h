#pragma once

#include <cstdint>
#include <limits>

namespace omvi::prepro
{

template <class Number>
constexpr Number Square(Number value)
{
    return value * value;
}

/// The integer part, kept within the type: settings can make a value negative, huge or not a number (0).
constexpr uint32_t Truncate(double value)
{
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    return value >= kLargest ? kLargest : value > 0 ? static_cast<uint32_t>(value) : 0;
}

constexpr uint32_t DivideRoundingUp(uint32_t value, uint64_t divisor)
{
    return static_cast<uint32_t>((value + divisor - 1) / divisor);
}

} // namespace omvi::prepro
