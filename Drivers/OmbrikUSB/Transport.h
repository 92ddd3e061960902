#pragma once

#include "Drivers/Common/UsbChannel.h"

namespace omvi::ombrik
{

/// The channel to a first-generation sensor: three named pipes, with 3 s for each transfer.
class CUSBTransport : public UsbChannel
{
public:
    explicit CUSBTransport(std::string devicePath)
        : UsbChannel{std::move(devicePath),
                     {.bulkOut = "\\PIPE_0x02", .bulkIn = "\\PIPE_0x00", .interrupt = "\\PIPE_0x01"},
                     std::chrono::seconds{3}}
    {
        SetPipeTimeout(kPipeTimeout);
        SetTransferSize();
    }

private:
    static constexpr uint16_t kPipeTimeout = 30;
};

} // namespace omvi::ombrik
