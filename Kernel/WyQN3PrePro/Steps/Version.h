#pragma once

#include "WyQN3PreProCodes.h"

namespace omvi::prepro
{

inline constexpr unsigned kMajorVersion = kPreProVersion >> 8;
inline constexpr unsigned kMinorVersion = kPreProVersion & 0xFF;

} // namespace omvi::prepro
