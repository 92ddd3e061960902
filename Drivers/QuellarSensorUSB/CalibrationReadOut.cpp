#include "CalibrationReadOut.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Requests.h"

#include <thread>

namespace omvi::quellar
{
namespace
{

using namespace std::chrono_literals;

constexpr size_t kHeaderSize = 32;
constexpr size_t kSizeCalibDataAt = 8;

/// Erased flash announces 4 GiB.
constexpr size_t kLargestCalibData = 64 * 1024 * 1024;

constexpr size_t kBlockFraming = 2; // before and after the data
constexpr size_t kBlockData = 1024;
constexpr size_t kBlockSize = kBlockFraming + kBlockData + kBlockFraming;

size_t TransferSize(size_t dataSize)
{
    return (dataSize + kBlockData - 1) / kBlockData * kBlockSize;
}

/// The first `size` bytes of the image, once they have been asked for.
std::optional<Bytes> ReceiveBlocks(SensorDevice& device, UsbChannel& channel, size_t size)
{
    Bytes blocks(TransferSize(size));
    if (!device.WaitDeviceState(kStateCalibrationReady, device.Limits().calibration) || !channel.ReadData(blocks))
        return std::nullopt;
    ByteWriter data;
    for (size_t block = 0; block < blocks.size(); block += kBlockSize)
        data.WriteBytes(ByteView{blocks}.subspan(block + kBlockFraming, std::min(kBlockData, size - data.Size())));
    return data.Take();
}

std::optional<Bytes> ReadCalibFirstBlock(SensorDevice& device, UsbChannel& channel)
{
    std::this_thread::sleep_for(1s);
    if (!channel.SendCommand(kReadCalibration()))
        return std::nullopt;
    std::this_thread::sleep_for(500ms);
    return ReceiveBlocks(device, channel, kHeaderSize);
}

} // namespace

std::optional<Bytes> ReadCalibHeader(SensorDevice& device)
{
    const SensorDevice::Lease lease{device};
    return lease ? ReadCalibFirstBlock(device, lease.Channel()) : std::nullopt;
}

std::optional<Bytes> ReadCalibImage(SensorDevice& device)
{
    const SensorDevice::Lease lease{device};
    const auto header = lease ? ReadCalibFirstBlock(device, lease.Channel()) : std::nullopt;
    if (!header)
        return std::nullopt;
    const size_t sizeCalibData = ByteReader{ByteView{*header}.subspan(kSizeCalibDataAt)}.Read<uint32_t>();
    if (sizeCalibData < kHeaderSize || sizeCalibData > kLargestCalibData)
        return std::nullopt;

    const size_t size = kHeaderSize + sizeCalibData;
    if (!lease.Channel().SendCommand(kReadCalibration(TransferSize(size))))
        return std::nullopt;
    return ReceiveBlocks(device, lease.Channel(), size);
}

} // namespace omvi::quellar
