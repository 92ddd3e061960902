#include "Drivers/OmbrikUSB/DeviceRecordAccess.h"

#include "Drivers/Common/SensorDocuments.h"
#include "Drivers/OmbrikUSB/FirmwareUpdater.h"
#include "Drivers/OmbrikUSB/Requests.h"
#include "FirmwareGuards.h"

namespace omvi::ombrik
{

std::optional<DeviceRecord> ReadDeviceRecord(SensorDevice& device)
{
    if (!CFirmwareUpdater::CanSwitch(device))
        return std::nullopt;
    const CFirmwareUpdater inLoader{device};
    std::array<std::byte, DeviceRecord::kSize> block;
    return device.Ask(kReadDeviceRecord, block) ? std::optional{ParseDeviceRecord(block)} : std::nullopt;
}

HRESULT WriteDeviceRecord(SensorDevice& device, const DeviceRecord& record)
{
    const std::optional<DeviceRecord> stored = ReadDeviceRecord(device);
    if (!stored)
        return S_FALSE;
    if (stored->IsWritten())
        return kDeviceRecordRefused;

    // The manager sees these two restarts, and announces the sensor anew.
    const auto exchange = device.LockChannel();
    CFirmwareUpdater::SwitchTo(device, kOmbrikEnterLoaderGuard.value());
    if (!device.Tell(kWriteDeviceRecord, EncodeDeviceRecord(record)))
        return S_FALSE;
    device.Tell(SwitchProgram(kOmbrikLeaveLoaderGuard.value()));
    return S_OK;
}

} // namespace omvi::ombrik
