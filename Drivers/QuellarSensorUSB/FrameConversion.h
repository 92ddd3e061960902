#pragma once

#include "Drivers/Common/Calibration/PixelGrid.h"

namespace omvi::quellar
{

/// The sensor sends a line for each column of the image, with one word before and one after its samples.
inline constexpr int32_t kWordsAroundLine = 2;

constexpr size_t FrameWords(int32_t width, int32_t height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height + kWordsAroundLine);
}

/// Scales a frame's 12-bit samples into the top of 16 bits and turns them a quarter turn clockwise into `image`.
/// A gain correction of 0 doubles them.
void ConvertFrame(std::span<const uint16_t> frame, uint8_t gainCorrectionPercent, PixelGrid<uint16_t> image);

} // namespace omvi::quellar
