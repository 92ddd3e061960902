#include "SensorDevice.h"

#include "DeviceCommands.h"
#include "OmbrikInterfaces.h"
#include "Requests.h"

#include <algorithm>

namespace omvi::quellar
{
namespace
{

/// The values of `USB_STATUS::mode` after `kModeIdle`.
enum AcquisitionMode : uint8_t
{
    kStarting = 1,
    kPreparing = 2,
    kWaitingForTrigger = 3,
    kExposed = 4,
    kReadingOut = 5,
};

long ImageStatusOf(const USB_STATUS& status)
{
    const bool imageReady = status.state == kStateImageReady;
    switch (status.error ? kModeIdle : status.mode)
    {
    case kStarting:
    case kPreparing:
        return OMBRIK_NOT_READY;
    case kWaitingForTrigger:
        return OMBRIK_TRIGGERING;
    case kExposed:
        return imageReady || status.state == 0 ? OMBRIK_IMAGE_AVAILABLE : OMBRIK_NOT_READY;
    case kReadingOut:
        return imageReady ? OMBRIK_IMAGE_AVAILABLE : OMBRIK_NOT_READY;
    default:
        return OMBRIK_NO_SENSOR;
    }
}

} // namespace

SensorDevice::Lease::Lease(SensorDevice& device)
    : m_device{device}, m_lock{device.m_channelMutex}, m_isNested{std::exchange(device.m_leased, true)},
      m_connection{m_isNested ? nullptr : device.m_connection}
{
}

SensorDevice::Lease::~Lease()
{
    if (m_isNested)
        return;
    m_device.m_leased = false;
    m_lock.unlock();
    m_device.CatchUp();
}

void SensorDevice::Connect(const std::string& devicePath)
{
    Disconnect();
    const Lease lease{*this};
    m_connection = std::make_shared<Connection>(devicePath, m_patience);
}

void SensorDevice::Disconnect()
{
    if (m_armed)
        StopAcquisition();
    const Lease lease{*this};
    m_connection.reset();
    // The record would go on vouching for the serial number, and with it for the sensor being there.
    m_status.Reset();
}

bool SensorDevice::IsConnected()
{
    const Lease lease{*this};
    return m_connection != nullptr;
}

bool SensorDevice::RunInitSequence(const SettingsRecord& settings)
{
    m_armed = false;
    m_thread.Stop();
    m_status.Reset();
    InvalidateDescriptor();
    {
        const Lease lease{*this};
        if (!lease || !Identify(lease.Channel()))
            return false;
        if (StartAcquisition(lease.Channel()))
        {
            m_armed = true;
            StartStatusThread((*lease).DevicePath());
            if (Arm(lease.Channel(), settings) && lease.Channel().SendCommand(kEndOfInitialisation()))
                return true;
        }
    }
    StopAcquisition();
    return false;
}

void SensorDevice::StopAcquisition()
{
    // From here on the mode 0 that the sensor is about to report no longer arms it again.
    m_armed = false;
    m_thread.Stop();
    if (const Lease lease{*this})
    {
        lease.Channel().SendCommand(kAcquisitionMode.Leave());
        lease.Channel().SendCommand(kRunMode.Leave());
    }
}

long SensorDevice::GetImageStatus() const
{
    return m_armed && Descriptor().valid ? ImageStatusOf(m_status.Get()) : long{OMBRIK_NO_SENSOR};
}

std::string SensorDevice::ReadSerialText()
{
    if (m_status.Get().serial == 0)
    {
        const Lease lease{*this};
        if (!lease || !FetchSerial(lease.Channel()) || !ReadSensorDescriptor(lease.Channel()))
            return {};
    }
    return Sections().Serial();
}

bool SensorDevice::WaitDeviceState(uint8_t state, std::chrono::milliseconds limit) const
{
    return m_status.WaitForState(state, limit);
}

bool SensorDevice::ReadSensorDescriptor(UsbChannel& channel)
{
    auto sections = ReadInfoSections(channel);
    const std::lock_guard lock{m_sectionsMutex};
    m_descriptor = sections ? sections->Descriptor() : SENSOR_DESCRIPTOR{};
    if (sections)
        m_sections = std::move(*sections);
    return sections.has_value();
}

void SensorDevice::InvalidateDescriptor()
{
    const std::lock_guard lock{m_sectionsMutex};
    m_descriptor = {};
}

SENSOR_DESCRIPTOR SensorDevice::Descriptor() const
{
    const std::lock_guard lock{m_sectionsMutex};
    return m_descriptor;
}

InfoSections SensorDevice::Sections() const
{
    const std::lock_guard lock{m_sectionsMutex};
    return m_sections;
}

void SensorDevice::SetSection(size_t section, ByteView bytes)
{
    const std::lock_guard lock{m_sectionsMutex};
    std::ranges::copy(bytes, m_sections[section].begin());
}

bool SensorDevice::Identify(UsbChannel& channel)
{
    const auto version = Probe(channel) ? ReadVersion(channel) : std::nullopt;
    return version && version->isInitialised && ReadSensorDescriptor(channel);
}

void SensorDevice::StartStatusThread(const std::string& devicePath)
{
    m_thread.Start(
        [self = shared_from_this(), devicePath](const StopSignal& stop) { self->WatchStatus(devicePath, stop); });
}

void SensorDevice::WatchStatus(const std::string& devicePath, const StopSignal& stop)
{
    CUSBTransport channel{devicePath, m_patience};
    USB_STATUS status;
    while (!stop.IsRaised() && channel.WaitForStatus(status, {kNoTimeLimit, stop.Event()}) == TransferResult::Done)
        NotifyStatus(status);
    if (stop.IsRaised())
        return;

    // The sensor is unplugged or restarts. An exposure would go unnoticed, so it must not seem to wait for one.
    m_mustRearm = false;
    status = m_status.Get();
    status.mode = kModeIdle;
    m_status.Store(status);
}

void SensorDevice::NotifyStatus(const USB_STATUS& status)
{
    if (m_status.Store(status))
        m_listener(GetImageStatus());
    if (status.state == kStateSectionsChanged)
        m_mustReadSections = true;
    m_mustRearm = status.mode == kModeIdle;
    CatchUp();
}

/// Sends what the status records have called for, unless the channel is taken: then its holder comes here afterwards.
void SensorDevice::CatchUp()
{
    while (m_mustReadSections || m_mustRearm)
    {
        const std::unique_lock lock{m_channelMutex, std::try_to_lock};
        if (!lock || m_leased)
            return;
        if (m_mustReadSections.exchange(false) && m_connection)
            ReadSensorDescriptor(m_connection->Channel());
        if (m_mustRearm.exchange(false) && m_connection && m_armed)
            StartAcquisition(m_connection->Channel());
    }
}

} // namespace omvi::quellar
