#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace omvi
{

/// What `ReadKGF` and `WriteKGF` give, besides the error codes of the sensor file library.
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

/// The calibration of one sensor: a gain factor for each pixel and the three lists of its defects.
class CCalibDataSet : public DefectLists
{
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t valueA = 0;      ///< carried to and from the file, never interpreted
    int32_t valueB = 0;      ///< likewise
    std::string serial;      ///< a file holds 15 characters of it
    std::string fileName;    ///< the file last read or written
    std::string versionText; ///< a file holds 14 characters of it
    std::string calibText;
    std::vector<float> gainMap; ///< row after row

    DefectLists& Defects() { return *this; }
    const DefectLists& Defects() const { return *this; }

    /// Makes room for a gain factor per pixel. The factors stay when their number does not change.
    void SetSize(int32_t newWidth, int32_t newHeight)
    {
        gainMap.resize(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
        width = newWidth;
        height = newHeight;
    }

    void FreeGainMap() { gainMap = std::vector<float>{}; }
    void ClearDefects() { Defects() = {}; }

    /// Replaces the whole set by a sensor file's content; a failure leaves it as it was.
    int32_t ReadKGF(const std::string& path);

    /// Writes the set as a sensor file, over an existing one.
    int32_t WriteKGF(const std::string& path);
};

/// Where the drivers look for the full-resolution calibration of a sensor. Empty, which names no file, when the serial
/// number would lead out of the folder: it is whatever the device says.
std::string MakeCalibFilePath(std::string_view folder, std::string_view serial);

} // namespace omvi
