#include "Statistics.h"

#include "Log.h"

#include <algorithm>
#include <numeric>

namespace omvi::prepro
{

uint16_t GetMaxImageValue(Image16 image)
{
    CStepTimer timer{"GetMaxImageValue"};
    uint16_t maximum = 0;
    image.ForEachPixel([&](uint16_t pixel) { maximum = std::max(maximum, pixel); });
    timer.Add(" %u", maximum);
    return maximum;
}

std::vector<float> RowMeans(Image16 image)
{
    std::vector<float> means(image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        means[y] = std::accumulate(image.Row(y).begin(), image.Row(y).end(), 0.0f) / static_cast<float>(image.width);
    return means;
}

} // namespace omvi::prepro
