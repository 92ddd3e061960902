#include "LevelCorrections.h"

#include "Log.h"

#include <algorithm>
#include <cstdlib>

namespace omvi::prepro
{
namespace
{

constexpr Rect kValkotCube{.left = 9, .top = 10, .right = 24, .bottom = 25};
constexpr int kSensorWhite = 4095;
constexpr int kLargestDarkOffset = 1000;
constexpr int kGainFractionBits = 12;

} // namespace

void InvertValkotCube(Image16 image)
{
    for (uint32_t y = kValkotCube.top; y < std::min<uint32_t>(kValkotCube.bottom, image.height); ++y)
        for (uint32_t x = kValkotCube.left; x < std::min<uint32_t>(kValkotCube.right, image.width); ++x)
            image.At(x, y) = static_cast<uint16_t>(kSensorWhite - image.At(x, y));
}

bool SubtractDarkFrameCorrectionOffset(Image16 image, int16_t offset)
{
    if (std::abs(offset) > kLargestDarkOffset)
        return false;
    CStepTimer timer;
    timer.Add("SubtractDarkFrameCorrectionOffset %d", offset);
    image.ForEachPixel(
        [=](uint16_t& pixel) { pixel = static_cast<uint16_t>(std::clamp(pixel - offset, 0, UINT16_MAX)); });
    return true;
}

bool DoGainCorrection(Image16 image, CImageView<const uint16_t> gains)
{
    const CStepTimer timer{"DoGainCorrection"};
    if (image.width > gains.width || image.height > gains.height)
        return false;
    const auto corrected = [](uint32_t pixel, uint32_t gain) {
        return static_cast<uint16_t>(std::min<uint32_t>(pixel * gain >> kGainFractionBits, UINT16_MAX));
    };
    for (uint32_t y = 0; y < image.height; ++y)
        std::transform(image.Row(y).begin(), image.Row(y).end(), gains.Row(y).begin(), image.Row(y).begin(), corrected);
    return true;
}

} // namespace omvi::prepro
