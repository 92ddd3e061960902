#pragma once

#include "Drivers/Common/DateText.h"
#include "Platform/Bytes.h"

#include <cstdint>

namespace omvi
{

/// What a device says about itself. It can be written once. The second generation moves one unused byte more.
struct DeviceRecord
{
    static constexpr size_t kSize = 17;

    uint32_t serialNumber = 0;
    SensorDate productionDate;
    uint16_t hardwareRevision = 0;
    uint16_t firmwareRevision = 0;
    int8_t partHistory = 0;

    bool IsWritten() const { return serialNumber != 0xFFFFFFFF; }
    bool operator==(const DeviceRecord&) const = default;
};

DeviceRecord ParseDeviceRecord(ByteView block);
Bytes EncodeDeviceRecord(const DeviceRecord& record);

} // namespace omvi
