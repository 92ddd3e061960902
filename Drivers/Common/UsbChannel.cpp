#include "Drivers/Common/UsbChannel.h"

namespace omvi
{
namespace
{

constexpr DWORD kSetPipeTimeoutCode = 0x8000201C;
constexpr DWORD kSetTransferSizeCode = 0x80002050;
constexpr DWORD kWaitForStatusCode = 0x80002055;

} // namespace

UsbChannel::UsbChannel(std::string devicePath, const PipeNames& names, std::chrono::milliseconds transferTime)
    : m_devicePath{std::move(devicePath)}, m_names{names}, m_limit{transferTime}
{
}

bool UsbChannel::SendCommand(const USB_COMMAND& command)
{
    return WriteData(EncodeCommand(command));
}

bool UsbChannel::WriteData(ByteView data)
{
    return OpenPipes() && m_bulkOut.Write(data, m_limit) == TransferResult::Done;
}

bool UsbChannel::ReadData(std::span<std::byte> data)
{
    return OpenPipes() && BulkIn().Read(data, m_limit) == TransferResult::Done;
}

TransferResult UsbChannel::WaitForStatus(USB_STATUS& status, const TransferLimit& limit)
{
    if (!OpenPipes())
        return TransferResult::Failed;
    std::array<std::byte, USB_STATUS::kSize> record{};
    const TransferResult result = m_interrupt.Control(kWaitForStatusCode, {}, record, limit);
    if (result == TransferResult::Done)
        status = ParseStatus(record);
    return result;
}

void UsbChannel::SetPipeTimeout(uint16_t timeout)
{
    if (OpenPipes())
        BulkIn().Control(kSetPipeTimeoutCode, AsBytes(std::array{timeout}), {}, m_limit);
}

void UsbChannel::SetTransferSize()
{
    constexpr uint32_t kTransferSize = 4096;
    if (OpenPipes())
        m_interrupt.Control(kSetTransferSizeCode, AsBytes(std::array{kTransferSize}), {}, m_limit);
}

bool UsbChannel::OpenPipes()
{
    const std::lock_guard lock{m_opening};
    return !m_devicePath.empty() && OpenPipe(m_bulkOut, m_names.bulkOut) && OpenPipe(BulkIn(), m_names.bulkIn) &&
           OpenPipe(m_interrupt, m_names.interrupt);
}

} // namespace omvi
