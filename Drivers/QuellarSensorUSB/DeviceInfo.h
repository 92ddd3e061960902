#pragma once

#include "SensorDevice.h"

// The document "OmbrikDeviceInfo": the device record. Getting at it restarts the sensor, which is then no longer armed.

namespace omvi::quellar
{

/// The error document when the record cannot be read.
std::string ReadDeviceInfoXML(SensorDevice& device);

/// S_OK when written, `kDeviceRecordRefused` when the record was written before, else S_FALSE.
HRESULT WriteDeviceInfoXML(SensorDevice& device, std::string_view text);

} // namespace omvi::quellar
