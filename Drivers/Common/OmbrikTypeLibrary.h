#pragma once

#include "Platform/TypeLibrary.h"

namespace omvi
{

/// The first-generation driver's type library. It declares and registers the interfaces that the sensors of both
/// generations share, so that a client in another apartment or process reaches either through one registration,
/// which the second-generation driver leaves alone.
inline constexpr RegisteredTypeLibrary kOmbrikTypeLibrary{
    {0x17B9AF26, 0x49BF, 0x49B0, {0xA8, 0xD2, 0xB6, 0xFF, 0xB7, 0xFF, 0xC8, 0x81}}, 1, 0};

} // namespace omvi
