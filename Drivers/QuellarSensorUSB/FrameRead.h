#pragma once

#include "Drivers/Common/Calibration/PixelGrid.h"
#include "SensorDevice.h"

#include <vector>

namespace omvi::quellar
{

struct RawImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;

    PixelGrid<uint16_t> Grid() { return {pixels.data(), width, height}; }
};

/// Waits for the image that the sensor offers and reads it. Gives S_OK or the driver's code for why there is none.
HRESULT ReadFrame(SensorDevice& device, RawImage& image);

} // namespace omvi::quellar
