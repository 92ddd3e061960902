#pragma once

#include "ImageView.h"

// The corrections that change each pixel on its own.

namespace omvi::prepro
{

/// Inverts the 12-bit pixels of the 15 x 15 square near the top left, as far as the image holds it.
void InvertValkotCube(Image16 image);

/// False, with nothing changed, for an offset beyond 1000 either way.
bool SubtractDarkFrameCorrectionOffset(Image16 image, int16_t offset);

/// Multiplies by factors in 4.12 fixed point. False, with nothing changed, when the map does not cover the image.
bool DoGainCorrection(Image16 image, CImageView<const uint16_t> gains);

} // namespace omvi::prepro
