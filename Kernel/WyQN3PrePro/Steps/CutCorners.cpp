#include "CutCorners.h"

#include "Log.h"

#include <algorithm>

namespace omvi::prepro
{

void DoMaskOutCutCorners(Image16 image, CutCorners corners, uint32_t size)
{
    CStepTimer timer{"DoMaskOutCutCorners"};
    timer.Add("\t%u", size);
    image.ForEachPixel([](uint16_t& pixel) { pixel = std::max<uint16_t>(pixel, 1); });
    if (corners == CutCorners::None || size > std::min(image.width, image.height) / 2)
        return;
    for (uint32_t i = 0; i < size; ++i)
    {
        const std::span<uint16_t> lower = image.Row(image.height - 1 - i);
        std::ranges::fill(lower.first(size - i), 0);
        std::ranges::fill(corners == CutCorners::Left ? image.Row(i).first(size - i) : lower.last(size - i), 0);
    }
}

} // namespace omvi::prepro
