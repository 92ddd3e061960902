#pragma once

#include "QmNetData.h"

namespace omvi::ctl
{

/// The device interrupts what it is doing, says why, and recommends a reaction.
struct DeviceBreak
{
    enum Reason : uint16_t
    {
        kSensorUnplugged = 0,
        kSensorPlugged = 1,
        kAllSensorsLost = 2,
        kChillout = 3,
        kNotice = 4,
        kExposureImpossible = 5,
    };

    static constexpr uint16_t kTerminate = 1;

    uint16_t reason = 0;
    uint16_t reaction = 0;
    uint16_t deviceId = 0;

    explicit DeviceBreak(const CQmNetData& packet);

    void Log() const;
};

/// The event for a break. While the device waits for the X-ray, some breaks leave it waiting and one ends the take.
const char* GetDeviceBreakEvent(const DeviceBreak& request, bool readyForTake);

} // namespace omvi::ctl
