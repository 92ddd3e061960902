#pragma once

#include "Drivers/Common/Calibration/PixelGrid.h"

namespace omvi
{

// Both exist for uint8_t and uint16_t pixels. The list may be in any order; repeated entries and entries outside the
// image are skipped.

/// Replaces each listed column by the linear interpolation between the nearest unlisted columns on its two sides, or by
/// a copy of the only one that it has.
template <class Pixel>
void InterpolateColumns(PixelGrid<Pixel> image, std::span<const int32_t> columns);

/// The same for rows.
template <class Pixel>
void InterpolateRows(PixelGrid<Pixel> image, std::span<const int32_t> rows);

} // namespace omvi
