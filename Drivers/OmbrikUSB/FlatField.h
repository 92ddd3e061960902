#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"

namespace omvi::ombrik
{

/// What a flat field says about its sensor.
struct FlatFieldAnalysis
{
    DefectLists defects;
    /// The factor that brings each pixel to the mean; infinite for a pixel of value 0.
    std::vector<float> gains;
};

// Both exist for uint8_t and uint16_t pixels, and need at least one.

/// Each pixel's mean over the frames that follow each other in `stack`.
template <class Pixel>
std::vector<Pixel> MeanOfStack(std::span<const Pixel> stack, size_t frameSize);

template <class Pixel>
FlatFieldAnalysis AnalyzeFlatField(std::vector<Pixel> pixels, int32_t width, int32_t height);

} // namespace omvi::ombrik
