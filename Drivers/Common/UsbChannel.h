#pragma once

#include "Drivers/Common/UsbPipe.h"
#include "Drivers/Common/UsbRecords.h"
#include "Platform/Mutex.h"

#include <mutex>

namespace omvi
{

/// What a generation appends to the device path to open each pipe.
struct PipeNames
{
    std::string_view bulkOut;
    /// The same name as `bulkOut` means the same handle.
    std::string_view bulkIn;
    std::string_view interrupt;
};

/// The connection to one sensor. Pipes that did not open are tried again at each use. One thread may wait for a status
/// while another transfers data; keeping two threads' exchanges apart is up to the owner.
class UsbChannel
{
public:
    bool SendCommand(const USB_COMMAND& command);
    bool WriteData(ByteView data);
    /// Fails unless exactly that many bytes come.
    bool ReadData(std::span<std::byte> data);

    /// A command and its answer.
    bool Ask(const USB_COMMAND& command, std::span<std::byte> answer)
    {
        return SendCommand(command) && ReadData(answer);
    }
    /// A command and its data.
    bool Tell(const USB_COMMAND& command, ByteView data) { return SendCommand(command) && WriteData(data); }

    /// `status` changes only with `Done`.
    TransferResult WaitForStatus(USB_STATUS& status, const TransferLimit& limit);

protected:
    UsbChannel(std::string devicePath, const PipeNames& names, std::chrono::milliseconds transferTime);
    ~UsbChannel() = default;

    // Settings of the kernel driver, which works without them too.
    void SetPipeTimeout(uint16_t timeout);
    void SetTransferSize();

private:
    bool OpenPipes();
    UsbPipe& BulkIn() { return m_names.bulkIn == m_names.bulkOut ? m_bulkOut : m_bulkIn; }
    bool OpenPipe(UsbPipe& pipe, std::string_view name) const { return pipe.Open(m_devicePath + std::string{name}); }

    const std::string m_devicePath;
    const PipeNames m_names;
    const TransferLimit m_limit;
    Mutex m_opening;
    UsbPipe m_bulkOut;
    UsbPipe m_bulkIn;
    UsbPipe m_interrupt;
};

} // namespace omvi
