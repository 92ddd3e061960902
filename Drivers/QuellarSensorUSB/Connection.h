#pragma once

#include "Drivers/Common/ImageDelivery.h"
#include "Drivers/Common/UsbChannel.h"

#include <chrono>
#include <optional>

namespace omvi::quellar
{

/// How long the driver waits for a sensor.
struct Patience
{
    std::chrono::milliseconds transfer{20'000};
    std::chrono::milliseconds image = kImageWait;
    std::chrono::milliseconds calibration{11'000};
    std::chrono::seconds hexText{15};
    std::chrono::seconds firmwareImage{60};
};

/// A second-generation sensor has no named pipes: its path is opened once for data and once for status records.
class CUSBTransport : public UsbChannel
{
public:
    CUSBTransport(const std::string& devicePath, const Patience& patience)
        : UsbChannel{devicePath, PipeNames{}, patience.transfer}
    {
        SetTransferSize();
    }
};

/// The channel to a sensor, which outlasts the sensor's restarts.
class Connection
{
public:
    Connection(std::string devicePath, const Patience& patience)
        : m_devicePath{std::move(devicePath)}, m_patience{patience}
    {
    }

    const std::string& DevicePath() const { return m_devicePath; }
    const Patience& Limits() const { return m_patience; }

    /// Valid until the next `Reopen`.
    UsbChannel& Channel() { return *m_channel; }

    /// False in a build without the sensor maker's guard value. Nothing that ends in a restart may then be begun.
    static bool CanRestart();

    bool RequestRestart();

    /// Gives the sensor the time to restart, which ends all handles, and opens new ones.
    void Reopen();

    /// Both, whether or not the request went out.
    void Restart();

private:
    const std::string m_devicePath;
    const Patience m_patience;
    std::optional<CUSBTransport> m_channel{std::in_place, m_devicePath, m_patience};
};

} // namespace omvi::quellar
