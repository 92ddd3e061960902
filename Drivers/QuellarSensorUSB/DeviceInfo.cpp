#include "DeviceInfo.h"

#include "Drivers/Common/SensorDocuments.h"
#include "Platform/WaitCursor.h"
#include "Requests.h"

#include <thread>

namespace omvi::quellar
{
namespace
{

using namespace std::chrono_literals;

/// The last byte has no meaning.
constexpr size_t kRecordSize = DeviceRecord::kSize + 1;

/// False when the record cannot be got at.
bool PrepareAccess(SensorDevice& device)
{
    if (!Connection::CanRestart())
        return false;
    if (device.IsArmed())
        device.StopAcquisition();
    return true;
}

std::optional<DeviceRecord> ReadDeviceRecord(Connection& connection)
{
    UsbChannel& channel = connection.Channel();
    if (!channel.SendCommand(kLoaderMode.Enter()))
        return std::nullopt;
    std::this_thread::sleep_for(1s);
    Bytes record(kRecordSize);
    if (!channel.Ask(kReadDeviceRecord(kRecordSize), record) || !channel.SendCommand(kLoaderMode.Leave()))
        return std::nullopt;

    const WaitCursor waiting;
    connection.Restart();
    std::this_thread::sleep_for(1s);
    return ParseDeviceRecord(record);
}

bool WriteDeviceRecord(UsbChannel& channel, const DeviceRecord& record)
{
    Bytes block = EncodeDeviceRecord(record);
    block.resize(kRecordSize);
    return channel.SendCommand(kLoaderMode.Enter()) && channel.Tell(kWriteDeviceRecord(kRecordSize), block) &&
           channel.SendCommand(kLoaderMode.Leave());
}

} // namespace

std::string ReadDeviceInfoXML(SensorDevice& device)
{
    if (!PrepareAccess(device))
        return ErrorDocument(kDeviceInfoError);
    const SensorDevice::Lease lease{device};
    const auto record = lease ? ReadDeviceRecord(*lease) : std::nullopt;
    return record ? BuildDeviceInfoDocument(*record, kProductName) : ErrorDocument(kDeviceInfoError);
}

HRESULT WriteDeviceInfoXML(SensorDevice& device, std::string_view text)
{
    const auto record = ParseDeviceInfoDocument(text);
    if (!record || !PrepareAccess(device))
        return S_FALSE;

    // It can be written only once, so nothing is written without knowing that it is still blank.
    const SensorDevice::Lease lease{device};
    const auto stored = lease ? ReadDeviceRecord(*lease) : std::nullopt;
    if (!stored)
        return S_FALSE;
    if (stored->IsWritten())
        return kDeviceRecordRefused;
    return WriteDeviceRecord(lease.Channel(), *record) ? S_OK : S_FALSE;
}

} // namespace omvi::quellar
