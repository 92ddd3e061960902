#pragma once

#include "Platform/Twain.h"

#include <cmath>

namespace omvi
{

inline constexpr double kFix32One = 65536;

inline TW_FIX32 ToFix32(double value)
{
    const long long scaled = std::llround(value * kFix32One);
    return {static_cast<TW_INT16>(scaled >> 16), static_cast<TW_UINT16>(scaled)};
}

inline double FromFix32(TW_FIX32 value)
{
    return value.Whole + value.Frac / kFix32One;
}

/// Whether an application could not tell two values apart.
inline bool SameAsFix32(double a, double b)
{
    return FromFix32(ToFix32(a)) == FromFix32(ToFix32(b));
}

} // namespace omvi
