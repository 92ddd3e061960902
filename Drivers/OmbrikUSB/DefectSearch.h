#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"

namespace omvi::ombrik
{

/// No search lists more columns than this, nor more rows.
inline constexpr size_t kMaxLineDefects = 32;

// The templates exist for uint8_t and uint16_t pixels.

/// Turns a column or row of which more than a tenth is in the pixel list into a line defect, and sorts the pixel list.
void ClassifyDefects(int32_t width, int32_t height, DefectLists& defects);

/// The columns, rows and pixels of a flat field that are too far from its mean. The lines found are interpolated in
/// `image` on the way.
template <class Pixel>
DefectLists FindDefects(PixelGrid<Pixel> image, Pixel mean);

/// Adds the pixels of value 0 to the lists. Overwrites the defects in `image`.
template <class Pixel>
void AddDefectsFromImage(PixelGrid<Pixel> image, DefectLists& defects);

} // namespace omvi::ombrik
