#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// Where a sensor's housing is cut off, with row 0 as the top.
enum class CutCorners
{
    None,
    Left,
    Bottom,
};

/// Sets the corners' triangles, of `size` pixels a side, to 0, and raises every other 0 to 1: from here on 0 means
/// masked. Triangles that would meet are left out.
void DoMaskOutCutCorners(Image16 image, CutCorners corners, uint32_t size);

} // namespace omvi::prepro
