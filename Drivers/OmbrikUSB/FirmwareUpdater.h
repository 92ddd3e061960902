#pragma once

#include "Drivers/Common/FirmwareTransfer.h"
#include "Drivers/OmbrikUSB/SensorDevice.h"

namespace omvi::ombrik
{

/// Ends a sensor's acquisition, and keeps it in its loader, and the channel to itself, for as long as it lives.
class CFirmwareUpdater
{
public:
    /// Whether there is a channel, and the build was given the guards without which no sensor switches.
    static bool CanSwitch(const SensorDevice& device);

    /// Restarts the sensor and reopens its channel. Needs `CanSwitch`.
    static void SwitchTo(SensorDevice& device, uint32_t guard);

    /// Needs `CanSwitch`.
    explicit CFirmwareUpdater(SensorDevice& device);
    CFirmwareUpdater(const CFirmwareUpdater&) = delete;
    ~CFirmwareUpdater();

    IO_ERROR DownloadFirmware(const std::string& path, const FirmwareProgress& progress);

private:
    void WaitForLoader();

    SensorDevice& m_device;
    std::unique_lock<RecursiveMutex> m_exchange;
    bool m_loaderAnswered = false;
    uint32_t m_memorySize = 0;
};

/// Loads an image file, or the built-in image for an empty path.
IO_ERROR UpgradeFirmware(SensorDevice& device, const std::string& path, const FirmwareProgress& progress);

} // namespace omvi::ombrik
