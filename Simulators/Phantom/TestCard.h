#pragma once

#include "Simulators/Phantom/Frame.h"

namespace omvi::phantom
{

/// A scene of grey tiles, stretched to any size, by which one exposure can be told from all others. Cards with
/// different numbers correlate by less than 0.4 either way.
Frame TestCard(int width, int height, int number);

} // namespace omvi::phantom
