#pragma once

#include "Drivers/Common/Calibration/PixelGrid.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace omvi
{

/// A sensor's defects in the order in which they were listed. Lists come from files and callers, so an entry may be
/// repeated or lie outside the image.
struct DefectLists
{
    std::vector<int32_t> pixelDefects; ///< row x width + column
    std::vector<int32_t> rowDefects;
    std::vector<int32_t> columnDefects;

    bool operator==(const DefectLists&) const = default;
};

/// Sets every listed column, row and pixel to `value`. Entries outside the image are skipped.
template <class Pixel>
void MarkDefects(PixelGrid<Pixel> image, const DefectLists& defects, std::type_identity_t<Pixel> value)
{
    for (const int32_t x : defects.columnDefects)
        if (image.Contains(x, 0))
            for (int32_t y = 0; y < image.height; ++y)
                image.At(x, y) = value;
    for (const int32_t y : defects.rowDefects)
        if (image.Contains(0, y))
            std::ranges::fill(image.Row(y), value);
    for (const int32_t index : defects.pixelDefects)
        if (index >= 0 && static_cast<size_t>(index) < image.Count())
            image.data[index] = value;
}

} // namespace omvi
