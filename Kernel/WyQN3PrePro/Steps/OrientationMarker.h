#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// Stamps the digit 1 or 2 into the corner that the base transform selects, unless the image is too small. Any other
/// number stamps nothing. For 8- and 16-bit pixels.
template <class Pixel>
void StampOrientationMarker(CImageView<Pixel> image, uint32_t marker, uint32_t baseTransform);

} // namespace omvi::prepro
