#pragma once

#include "ImageView.h"

#include <vector>

namespace omvi::prepro
{

/// 0 for an empty view.
uint16_t GetMaxImageValue(Image16 image);

/// The mean of each column, summed from the top in the type of the result.
template <class Sum>
std::vector<Sum> ColumnMeans(Image16 image)
{
    std::vector<Sum> means(image.width);
    for (uint32_t y = 0; y < image.height; ++y)
        for (size_t x = 0; x < means.size(); ++x)
            means[x] += image.At(x, y);
    for (Sum& mean : means)
        mean /= static_cast<Sum>(image.height);
    return means;
}

/// The mean of each row, summed from the left in single precision.
std::vector<float> RowMeans(Image16 image);

} // namespace omvi::prepro
