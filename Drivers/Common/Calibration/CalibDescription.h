#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"

#include <string>

namespace omvi
{

/// All of a sensor's calibration but its gains.
struct CalibDescription : DefectLists
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t valueA = 0;      ///< carried to and from the file, never interpreted
    int32_t valueB = 0;      ///< likewise
    std::string serial;      ///< a file holds 15 characters of it
    std::string versionText; ///< a file holds 14 characters of it
    std::string calibText;

    DefectLists& Defects() { return *this; }
    const DefectLists& Defects() const { return *this; }

    size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

/// Whether the data of a gain file that has been read, `columns` x `rows` values of `bitsPerValue` bits, holds one
/// 16-bit gain for each pixel of an image `width` wide and `rows` high. Only a calibration that does is used.
bool HasAGainForEachPixel(int32_t width, uint32_t columns, uint32_t rows, uint8_t bitsPerValue);

/// What reading and writing a calibration give, besides the error codes of the sensor file library.
enum CalibResult : int32_t
{
    kCalibDone = 0,
    kCalibNoPath = 1,
    kCalibOutOfMemory = 7,
    kCalibLibraryVersion = 100, ///< the sensor file library does not serve our interface version
    kCalibSizeMismatch = 101,   ///< the number of gain values is not width x height
    kCalibNoGains = 102,
    kCalibLibraryFailed = 103, ///< the sensor file library cannot be loaded
};

} // namespace omvi
