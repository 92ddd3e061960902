#pragma once

#include "Kernel/qmsensor/include/QmSensor.h"

namespace omvi
{

/// QmSensor, bound at run time: a driver loads, and takes uncorrected images, also where that library is missing.
struct SensorFileLibrary
{
    decltype(&SF_CheckVersion) checkVersion = nullptr;
    decltype(&SF_ReadSensorFile) read = nullptr;
    decltype(&SF_CreateSensorFile) create = nullptr;

    /// Loads it on first use, for the rest of the process. Throws when it cannot, and tries again the next time.
    static const SensorFileLibrary& Get();
};

} // namespace omvi
