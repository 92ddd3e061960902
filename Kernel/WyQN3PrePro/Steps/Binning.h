#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// Averages n x n pixels into one, in place, and narrows the view to the result; the last row and column are repeated
/// to fill their blocks. False for a factor below 1.
bool DoLinearBinning(Image16& image, int32_t factor);

} // namespace omvi::prepro
