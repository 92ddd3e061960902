#include "Drivers/Common/Calibration/CalibDataSet.h"

#include "Drivers/Common/Calibration/GainPacking.h"
#include "Drivers/Common/Calibration/PackedCalibration.h"

namespace omvi
{

int32_t CCalibDataSet::ReadKGF(const std::string& path)
try
{
    PackedCalibration packed;
    if (const int32_t result = packed.Read(path); result != kCalibDone)
        return result;
    CCalibDataSet read{packed, path, std::vector<float>(packed.PixelCount())};
    std::ranges::transform(packed.gains.Lock<uint16_t>().first(read.gainMap.size()), read.gainMap.begin(), UnpackGain);
    *this = std::move(read);
    return kCalibDone;
}
catch (const std::bad_alloc&)
{
    return kCalibOutOfMemory;
}

int32_t CCalibDataSet::WriteKGF(const std::string& path)
{
    const int32_t result = PackedCalibration::Write(path, *this, gainMap.size(), [&](std::span<uint16_t> packed) {
        std::ranges::transform(gainMap, packed.begin(), PackGain);
    });
    if (result == kCalibDone)
        fileName = path;
    return result;
}

} // namespace omvi
