#pragma once

#include "ImageView.h"

#include <string>

namespace omvi::prepro
{

/// All that the caller has said about the image at hand.
struct QN3IMAGEDATA
{
    Image16 raw; ///< the caller's pixels, without padding
    Rect roi;
    int32_t sensorType = 0; ///< 0: not told
    int32_t hardBinning = 0;
    std::string serialNumber;
    std::string sensorFirmware;
    int32_t bitDepth = 0;
    int32_t softBinning = 0;
    int32_t transformFlags = 0;
    std::string optionText;
    std::string calibrationFile;
};

} // namespace omvi::prepro
