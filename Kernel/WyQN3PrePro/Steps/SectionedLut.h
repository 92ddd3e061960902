#pragma once

#include "Histogram.h"
#include "LutSettings.h"

namespace omvi::prepro
{

/// The LUT that falls, section by section, from `white` at the lowest dose towards 0 at the highest, with one entry
/// for each value up to the image's maximum. Notes in the settings' sections what has become of them.
std::vector<uint16_t> CreateLUT(Image16 image, const Histogram& histogram, LutSettings& settings, uint16_t white,
                                double pixelsPerMicrometre);

} // namespace omvi::prepro
