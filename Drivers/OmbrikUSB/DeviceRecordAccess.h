#pragma once

#include "Drivers/Common/DeviceRecord.h"
#include "Drivers/OmbrikUSB/SensorDevice.h"

// Only the loader reaches the device record, so both of these stop the acquisition and restart the sensor.

namespace omvi::ombrik
{

std::optional<DeviceRecord> ReadDeviceRecord(SensorDevice& device);

/// S_OK, `kDeviceRecordRefused` for a device that has a record already, or S_FALSE when nothing was written.
HRESULT WriteDeviceRecord(SensorDevice& device, const DeviceRecord& record);

} // namespace omvi::ombrik
