#pragma once

#include "Drivers/Common/LastStatus.h"
#include "Drivers/Common/StatusThread.h"
#include "Drivers/OmbrikUSB/SensorInfo.h"
#include "Drivers/OmbrikUSB/Settings.h"
#include "Drivers/OmbrikUSB/Transport.h"
#include "OmbrikInterfaces.h"
#include "Platform/ConnectionPoint.h"
#include "Platform/Mutex.h"

#include <atomic>

namespace omvi::ombrik
{

/// One first-generation sensor: its channel, whether it is armed, and the thread that follows its status. That thread
/// shares it with the sensor object, which must call `Disconnect` when it goes.
class SensorDevice : public std::enable_shared_from_this<SensorDevice>
{
public:
    struct Frame
    {
        int32_t width;
        int32_t height;
        std::vector<uint16_t> pixels;
    };

    /// The sinks of `_IOmbrikSensorEvents`.
    EventSource& Events() { return m_events; }

    void Connect(std::string path);
    void Disconnect();
    const std::string& Path() const { return m_path; }

    /// Null before `Connect` and after `Disconnect`. A device that did not open still has a channel.
    std::shared_ptr<CUSBTransport> Channel() const;
    /// For a device that has restarted.
    void ReopenChannel();
    /// Keeps the status thread's requests out of a sequence of exchanges.
    [[nodiscard]] std::unique_lock<RecursiveMutex> LockChannel() { return std::unique_lock{m_exchangeMutex}; }

    // Both fail without a channel.
    bool Ask(const USB_COMMAND& command, std::span<std::byte> answer);
    bool Tell(const USB_COMMAND& command, ByteView data = {});

    /// Reads the sensor's information, arms it and starts the status thread; a failure leaves it unarmed.
    bool Initialize();
    /// A failure leaves the sensor armed and the thread running.
    bool StopAcquisition();
    /// Ends the acquisition whatever the sensor answers, before it restarts or is given up. A restarted sensor that
    /// still counted as armed would go on showing as ready for an exposure.
    void Disarm();
    bool IsArmed() const { return m_armed; }

    OMBRIK_IMAGE_STATUS ImageStatus() const;
    /// 0 when the sensor does not answer.
    uint32_t ReadSerialNumber();
    std::optional<uint16_t> ReadFirmwareVersion();
    std::optional<SensorInfo> ReadSensorInfo();
    bool WriteSensorInfo(const SensorInfo& info);
    bool SendSettings(const OmbrikSettings& settings);

    /// Waits for an image and turns it upright. Gives S_OK or one of the failures of `ReadImage`.
    HRESULT ReadFrame(Frame& frame);

private:
    std::optional<SensorInfo> CachedInfo() const;
    void CacheInfo(std::optional<SensorInfo> info);
    bool IsIdentified() const;
    std::optional<USB_STATUS> ReadStatus();
    void ReplaceChannel(std::shared_ptr<CUSBTransport> channel);

    bool StopAndWaitForIdle();
    void AllowRearming(bool allowed);
    void Rearm();
    void FollowStatus(const StopSignal& stop);
    void StopStatusThread();

    std::string m_path;
    EventSource m_events{DIID__IOmbrikSensorEvents};
    LastStatus m_status;
    std::atomic<bool> m_armed = false;
    StatusThread m_thread;

    /// Guards the next two, and is never held while waiting for the device.
    mutable Mutex m_mutex;
    std::shared_ptr<CUSBTransport> m_channel;
    std::optional<SensorInfo> m_info;

    /// Held for each exchange; guards the next two.
    RecursiveMutex m_exchangeMutex;
    bool m_mayRearm = false;
    bool m_rearmingMissed = false;
};

} // namespace omvi::ombrik
