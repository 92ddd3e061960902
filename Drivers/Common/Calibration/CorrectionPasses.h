#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"
#include "Drivers/Common/Calibration/PixelGrid.h"

namespace omvi
{

/// What was done to an image. Clients get these bits as the result of reading it.
enum CorrectionFlag : int32_t
{
    kGainCorrected = 2,
    kDefectsCorrected = 4,
    kDarkSubtracted = 8, ///< by the sensor itself
    kReducedTo12Bits = 16,
    kMappedTo8Bits = 32,
};

// The passes work in place and exist for uint8_t and uint16_t pixels.

/// Multiplies each pixel by its packed gain factor, truncating, and clamps to the pixel's range.
template <class Pixel>
void GainCorrection(PixelGrid<Pixel> image, std::span<const uint16_t> gains);

/// Rebuilds the listed pixels from their neighbours, then the listed columns and rows from the lines beside them.
template <class Pixel>
void DefectCorrection(PixelGrid<Pixel> image, const DefectLists& defects);

/// Reduces the pixels to 12-bit values, or else to one byte each at the start of the buffer: the high byte for
/// `mapping` 0, a quarter sine wave for any other. Gives the flag that this earns, if any.
template <class Pixel>
int32_t ConvertDepth(PixelGrid<Pixel> image, int32_t mapping, bool keep12Bits);

} // namespace omvi
