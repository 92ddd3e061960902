#pragma once

#include "SensorDevice.h"

// The calibration image in the sensor's flash, as it is: judging it is the converter's job. The sensor announces the
// data in a status record, so these need the status thread. They give nothing when anything fails.

namespace omvi::quellar
{

std::optional<Bytes> ReadCalibHeader(SensorDevice& device);

/// The header and as many bytes as it announces.
std::optional<Bytes> ReadCalibImage(SensorDevice& device);

} // namespace omvi::quellar
