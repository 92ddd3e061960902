#pragma once

#include "Drivers/Common/Calibration/CalibDescription.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace omvi
{

/// A calibration that can be edited: a gain factor for each pixel and the three lists of the sensor's defects.
class CCalibDataSet : public CalibDescription
{
public:
    std::string fileName;       ///< the file last read or written
    std::vector<float> gainMap; ///< row after row

    void FreeGainMap() { gainMap = std::vector<float>{}; }

    /// Replaces the whole set by a sensor file's content; a failure leaves it as it was.
    int32_t ReadKGF(const std::string& path);

    /// Writes the set as a sensor file, over an existing one.
    int32_t WriteKGF(const std::string& path);
};

/// Where the drivers look for the full-resolution calibration of a sensor. Empty, which names no file, when the serial
/// number would lead out of the folder: it is whatever the device says.
std::string MakeCalibFilePath(std::string_view folder, std::string_view serial);

} // namespace omvi
