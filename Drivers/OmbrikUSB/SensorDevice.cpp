#include "Drivers/OmbrikUSB/SensorDevice.h"

#include "Drivers/Common/ImageDelivery.h"
#include "Drivers/OmbrikUSB/Requests.h"
#include "Platform/ByteReader.h"

#include <thread>

namespace omvi::ombrik
{
namespace
{

using namespace std::chrono_literals;

constexpr DISPID kOnStatusChanged = 1;

// For a sensor that does not say its size.
constexpr int32_t kDefaultWidth = 900;
constexpr int32_t kDefaultHeight = 641;

enum Mode : uint8_t
{
    kModeBusy = 1,
    kModeWaitingForTrigger = 2,
    kModeImageAvailable = 3,
    kModeImageAlsoAvailable = 4,
};

constexpr int kIdlePolls = 5;
constexpr auto kIdlePollInterval = 500ms;
constexpr auto kPauseAfterFailedWait = 50ms;

OMBRIK_IMAGE_STATUS ImageStatusOf(const USB_STATUS& status)
{
    if (status.error != 0)
        return OMBRIK_NO_SENSOR;
    switch (status.mode)
    {
    case kModeBusy:
        return status.state == kStateImageReady ? OMBRIK_IMAGE_AVAILABLE : OMBRIK_NOT_READY;
    case kModeWaitingForTrigger:
        return OMBRIK_TRIGGERING;
    case kModeImageAvailable:
    case kModeImageAlsoAvailable:
        return OMBRIK_IMAGE_AVAILABLE;
    default:
        return OMBRIK_NO_SENSOR;
    }
}

/// The sensor sends each column of the image as a line, from the bottom.
void TurnCounterClockwise(PixelGrid<const uint16_t> sent, PixelGrid<uint16_t> image)
{
    // A band of lines at a time, so that they stay in the cache.
    constexpr int32_t kBand = 32;
    for (int32_t left = 0; left < image.width; left += kBand)
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = left; x < std::min(left + kBand, image.width); ++x)
                image.At(x, y) = sent.At(image.height - 1 - y, x);
}

} // namespace

void SensorDevice::Connect(std::string path)
{
    m_path = std::move(path);
    ReopenChannel();
}

void SensorDevice::Disconnect()
{
    Disarm();
    m_status.Reset();
    ReplaceChannel(nullptr);
}

std::shared_ptr<CUSBTransport> SensorDevice::Channel() const
{
    const std::lock_guard lock{m_mutex};
    return m_channel;
}

void SensorDevice::ReopenChannel()
{
    const auto exchange = LockChannel();
    ReplaceChannel(nullptr);
    ReplaceChannel(std::make_shared<CUSBTransport>(m_path));
}

void SensorDevice::ReplaceChannel(std::shared_ptr<CUSBTransport> channel)
{
    const auto exchange = LockChannel();
    const std::lock_guard lock{m_mutex};
    m_channel = std::move(channel);
}

bool SensorDevice::Ask(const USB_COMMAND& command, std::span<std::byte> answer)
{
    const auto exchange = LockChannel();
    const auto channel = Channel();
    return channel && channel->Ask(command, answer);
}

bool SensorDevice::Tell(const USB_COMMAND& command, ByteView data)
{
    const auto exchange = LockChannel();
    const auto channel = Channel();
    return channel && (data.empty() ? channel->SendCommand(command) : channel->Tell(command, data));
}

bool SensorDevice::Initialize()
{
    m_status.Reset();
    if (!ReadSensorInfo() || !Tell(kStartAcquisition))
        return false;
    m_armed = true;
    AllowRearming(true);
    try
    {
        m_thread.Start([self = shared_from_this()](const StopSignal& stop) { self->FollowStatus(stop); });
    }
    catch (const std::exception&)
    {
        Disarm();
    }
    return m_armed;
}

bool SensorDevice::StopAcquisition()
{
    // The sensor is about to report that it is idle, which the status thread would answer by arming it.
    AllowRearming(false);
    if (!StopAndWaitForIdle())
    {
        AllowRearming(m_armed);
        return false;
    }
    StopStatusThread();
    m_armed = false;
    return true;
}

void SensorDevice::Disarm()
{
    AllowRearming(false);
    if (m_armed)
        StopAndWaitForIdle();
    StopStatusThread();
    m_armed = false;
}

bool SensorDevice::StopAndWaitForIdle()
{
    if (!Tell(kStopAcquisition))
        return false;
    for (int poll = 0; poll < kIdlePolls; ++poll)
    {
        const std::optional<USB_STATUS> status = ReadStatus();
        if (!status || status->mode == kModeIdle)
            return status.has_value();
        std::this_thread::sleep_for(kIdlePollInterval);
    }
    return true;
}

void SensorDevice::AllowRearming(bool allowed)
{
    const auto exchange = LockChannel();
    m_mayRearm = allowed;
    if (std::exchange(m_rearmingMissed, false) && allowed)
        Rearm();
}

void SensorDevice::Rearm()
{
    const auto exchange = LockChannel();
    if (m_mayRearm)
        Tell(kStartAcquisition);
    else
        m_rearmingMissed = true;
}

void SensorDevice::FollowStatus(const StopSignal& stop)
{
    while (!stop.IsRaised())
    {
        USB_STATUS status;
        const auto channel = Channel();
        if (!channel || !IsIdentified() ||
            channel->WaitForStatus(status, {kNoTimeLimit, stop.Event()}) != TransferResult::Done)
        {
            stop.Pause(kPauseAfterFailedWait);
            continue;
        }
        if (m_status.Store(status))
            m_events.Fire(kOnStatusChanged, ImageStatus());
        if (status.mode == kModeIdle && !stop.IsRaised())
            Rearm();
    }
}

void SensorDevice::StopStatusThread()
{
    if (!m_thread.Stop())
        MessageBoxA(nullptr, "Cannot stop status thread", "Ombrik", MB_OK);
    const auto exchange = LockChannel();
    m_rearmingMissed = false;
}

OMBRIK_IMAGE_STATUS SensorDevice::ImageStatus() const
{
    return m_armed && IsIdentified() ? ImageStatusOf(m_status.Get()) : OMBRIK_NO_SENSOR;
}

std::optional<USB_STATUS> SensorDevice::ReadStatus()
{
    std::array<std::byte, USB_STATUS::kSize> record;
    return Ask(kReadStatus, record) ? std::optional{ParseStatus(record)} : std::nullopt;
}

uint32_t SensorDevice::ReadSerialNumber()
{
    const uint32_t reported = m_status.Get().serial;
    return reported != 0 ? reported : ReadStatus().value_or(USB_STATUS{}).serial;
}

std::optional<uint16_t> SensorDevice::ReadFirmwareVersion()
{
    std::array<std::byte, 4> answer;
    return Ask(kReadVersion, answer) ? std::optional{ByteReader{answer}.Read<uint16_t>()} : std::nullopt;
}

std::optional<SensorInfo> SensorDevice::ReadSensorInfo()
{
    std::array<std::byte, SensorInfo::kSize> block;
    const auto info = Ask(ReadSensorInfoRequest(m_armed), block) ? std::optional{ParseSensorInfo(block)} : std::nullopt;
    CacheInfo(info);
    return info;
}

bool SensorDevice::WriteSensorInfo(const SensorInfo& info)
{
    CacheInfo(std::nullopt);
    return Tell(kWriteSensorInfo, EncodeSensorInfo(info));
}

std::optional<SensorInfo> SensorDevice::CachedInfo() const
{
    const std::lock_guard lock{m_mutex};
    return m_info;
}

void SensorDevice::CacheInfo(std::optional<SensorInfo> info)
{
    const std::lock_guard lock{m_mutex};
    m_info = std::move(info);
}

bool SensorDevice::IsIdentified() const
{
    const std::lock_guard lock{m_mutex};
    return m_info && m_info->serial_number != 0;
}

bool SensorDevice::SendSettings(const OmbrikSettings& settings)
{
    return Tell(kWriteParameters, AsBytes(settings.ParameterBlock())) &&
           Tell(SetDarkSubtraction(settings.dark_subtract));
}

HRESULT SensorDevice::ReadFrame(Frame& frame)
{
    // All memory is there before the frame is taken from the sensor, which gives it only once.
    const SensorInfo info = CachedInfo().value_or(SensorInfo{});
    frame.width = info.width != 0 ? info.width : kDefaultWidth;
    frame.height = info.height != 0 ? info.height : kDefaultHeight;
    frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    std::vector<uint16_t> sent(frame.pixels.size());

    if (!m_armed)
        return kNotArmed;
    if (!m_status.WaitForState(kStateImageReady, kImageWait))
        return kNoImageInTime;
    {
        const auto exchange = LockChannel();
        const auto channel = Channel();
        if (!channel || !channel->ReadData(std::as_writable_bytes(std::span{sent})))
            return kFrameReadFailed;
        m_status.ClearState();
    }
    TurnCounterClockwise({sent.data(), frame.height, frame.width}, {frame.pixels.data(), frame.width, frame.height});
    return S_OK;
}

} // namespace omvi::ombrik
