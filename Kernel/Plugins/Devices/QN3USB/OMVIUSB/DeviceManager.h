#pragma once

#include "Devices/Device.h"
#include "Devices/ManagerEventSink.h"
#include "HandOver.h"
#include "TakeCallbacks.h"

#include "Common/Plugin/TakeSounds.h"

#include <memory>
#include <vector>

namespace omvi::usb
{

/// The connected sensors of one generation, and the take loop over them, for one run. It knows nothing of windows.
///
/// Every message box and every call to the host dispatches messages, so a sensor can come or go in the middle of any
/// function here. Walks therefore go over a copy of the list, which also keeps a removed device alive while it is used.
class CQN3USBDeviceManager
{
public:
    CQN3USBDeviceManager(const Settings& settings, const Request& request);
    CQN3USBDeviceManager(const CQN3USBDeviceManager&) = delete;
    ~CQN3USBDeviceManager();

    const Settings& GetSettings() const { return m_settings; }
    const Request& GetRequest() const { return m_request; }

    /// Connects to the drivers and lists the sensors. A failure has been shown to the user.
    bool InitSDK();

    size_t GetCount() const { return m_devices.size(); }

    /// Until the first of these calls, errors are shown in a box without an owner.
    void SetCallbacks(TakeCallbacks& callbacks);
    void ClearCallbacks();

    /// One tick of the take loop. It reports its failures through `CbkError`.
    void Update(std::chrono::milliseconds sinceLastTick);

    /// Reads an image from every sensor, exposed or not, and reports failures as a tick does. The take goes on until a
    /// tick hands an image over, the user ends it or it times out.
    void ReadAndDisplayAll();

    /// Whether ending the take now would lose an exposure.
    bool IsAnyImageAvailable() const;

    /// Sees to it that the host knows of the images in its exam. False when there are none.
    bool NotifyImages() { return m_handOver.NotifyImages(); }

    void PlayTakeSound(TakeSound sound) { m_sounds.PlayTakeSound(sound); }

private:
    using Device = std::shared_ptr<CQN3USBDevice>;

    /// What a tick has learnt from the sensors.
    struct Survey
    {
        std::string status{};
        bool ready = false;
        bool allConnected = true;
        bool allInitialized = true;
    };

    class OwnerlessErrors : public TakeCallbacks
    {
    public:
        explicit OwnerlessErrors(const Settings& settings) : m_settings{settings} {}
        int CbkError(const Message& message) override { return ShowMessage(m_settings, nullptr, message); }

    private:
        const Settings& m_settings;
    };

    // The list of sensors (DeviceManager.cpp)
    void ConnectSDK();
    void EnableDeviceType() const;
    void DisconnectSDK();
    void OnSensorEvent(long eventType, const Dispatch& sensor);
    /// False for a sensor of no known generation.
    bool AddDevice(const Dispatch& sensor);
    void RemoveDevice(const Dispatch& sensor);
    Device FindDevice(const Dispatch& sensor) const;
    void ForEachDevice(const std::function<void(CQN3USBDevice&)>& action) const;
    MessageSink Messages();
    void ReportFailure(const Message& message);

    // The take loop (TakeLoop.cpp)
    void RunReportingFailures(const std::function<void()>& step);
    void Tick(std::chrono::milliseconds sinceLastTick);
    Survey PollDevices();
    void FetchImage(CQN3USBDevice& device, const std::string& status);
    void ReadAndDisplayImage(CQN3USBDevice& device);
    std::string NoDeviceStatus();
    void LogStatusChange(const std::string& status);
    void InitAllSensors();
    void UnInitAllSensors();
    void TimeOut();
    void GiveDemoImage();
    bool ExitUnlessImageWaits(const char* failureLogText);

    const Settings m_settings;
    const Request m_request;
    OwnerlessErrors m_ownerlessErrors{m_settings};
    TakeCallbacks m_noCallbacks;
    TakeCallbacks* m_callbacks = &m_ownerlessErrors;
    TakeSounds m_sounds{m_settings.Ini()};
    ImageHandOver m_handOver{m_settings, m_request, Messages()};

    OmbrikManagerDriver m_driver;
    std::optional<CManagerEventSink> m_sink;
    std::vector<Device> m_devices;

    std::chrono::milliseconds m_readyTime{}; ///< How long all sensors have been ready without a break.
    int m_noDeviceTicks = 0;
    std::string m_lastState;
    bool m_demoImageDue = m_settings.demoMode;
    /// A tick has handed an image over, so the take ends once no sensor offers one.
    bool m_imageTransferred = false;
};

} // namespace omvi::usb
