#include "FrameConversion.h"

#include <algorithm>
#include <vector>

namespace omvi::quellar
{
namespace
{

constexpr uint32_t kPixelBits = 0xFFF0;

/// So many lines are turned together that what is read and what is written both stay in the cache.
constexpr int32_t kLinesPerBand = 32;

std::vector<uint16_t> PixelOfEachSample(uint8_t gainCorrectionPercent)
{
    const double factor = gainCorrectionPercent != 0 ? gainCorrectionPercent / 100.0 : 2.0;
    std::vector<uint16_t> pixels(UINT16_MAX + 1);
    for (uint32_t sample = 0; sample < pixels.size(); ++sample)
        pixels[sample] =
            static_cast<uint16_t>(std::min(static_cast<uint32_t>(sample * factor * 16), kPixelBits) & kPixelBits);
    return pixels;
}

} // namespace

void ConvertFrame(std::span<const uint16_t> frame, uint8_t gainCorrectionPercent, PixelGrid<uint16_t> image)
{
    const std::vector<uint16_t> pixelOf = PixelOfEachSample(gainCorrectionPercent);
    const PixelGrid<const uint16_t> lines{frame.data(), image.height + kWordsAroundLine, image.width};
    for (int32_t band = 0; band < image.width; band += kLinesPerBand)
    {
        const int32_t bandEnd = std::min(band + kLinesPerBand, image.width);
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = band; x < bandEnd; ++x)
                image.At(x, y) = pixelOf[lines.At(y + 1, image.width - 1 - x)];
    }
}

} // namespace omvi::quellar
