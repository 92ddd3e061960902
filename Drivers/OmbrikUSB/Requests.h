#pragma once

#include "Drivers/Common/UsbRecords.h"

// What a first-generation sensor is asked, besides the requests of the firmware transfer.

namespace omvi::ombrik
{

inline constexpr USB_COMMAND kStartAcquisition{1, 0, 0};
inline constexpr USB_COMMAND kStopAcquisition{7, 0, 0};
inline constexpr USB_COMMAND kReadStatus{5, 3, 16};
inline constexpr USB_COMMAND kWriteParameters{4, 6, 14};
inline constexpr USB_COMMAND kReadVersion{4, 8, 0};
inline constexpr USB_COMMAND kWriteSensorInfo{4, 11, 128};

/// The answer has 128 bytes either way.
constexpr USB_COMMAND ReadSensorInfoRequest(bool armed)
{
    return {4, 5, armed ? 128u : 0u};
}

constexpr USB_COMMAND SetDarkSubtraction(int32_t setting)
{
    return {4, 7, static_cast<uint32_t>(setting)};
}

/// Restarts the sensor in its loader or in its firmware, as the guard says.
constexpr USB_COMMAND SwitchProgram(uint32_t guard)
{
    return {4, 9, guard};
}

// Only the loader knows these.
inline constexpr USB_COMMAND kReadDeviceRecord{4, 13, 17};
inline constexpr USB_COMMAND kWriteDeviceRecord{4, 14, 17};

} // namespace omvi::ombrik
