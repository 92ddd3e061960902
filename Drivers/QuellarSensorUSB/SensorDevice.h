#pragma once

#include "Connection.h"
#include "Drivers/Common/LastStatus.h"
#include "Drivers/Common/StatusThread.h"
#include "InfoSections.h"
#include "Platform/Mutex.h"
#include "Settings.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace omvi::quellar
{

/// One sensor as its client's thread and its status thread share it: the connection, the last status record, the
/// information sections and whether it is armed. It must be owned by a `shared_ptr`, which the status thread copies.
class SensorDevice : public std::enable_shared_from_this<SensorDevice>
{
public:
    /// Told the image status, on the status thread, when the sensor's mode or error flag has changed.
    using StatusListener = std::function<void(long imageStatus)>;

    /// The connection, for its holder alone. The status thread never waits for it: it goes on storing records, and
    /// what it would have had to send is sent when the lease ends. It is empty when there is no connection, and when
    /// an event sink calls back into the middle of an exchange.
    class Lease
    {
    public:
        explicit Lease(SensorDevice& device);
        ~Lease();

        explicit operator bool() const { return m_connection != nullptr; }
        Connection& operator*() const { return *m_connection; }
        UsbChannel& Channel() const { return m_connection->Channel(); }

    private:
        SensorDevice& m_device;
        std::unique_lock<RecursiveMutex> m_lock;
        const bool m_isNested;
        const std::shared_ptr<Connection> m_connection;
    };

    explicit SensorDevice(StatusListener listener, const Patience& patience = {})
        : m_listener{std::move(listener)}, m_patience{patience}
    {
    }

    /// There is a connection afterwards even when the device does not open; each use then tries again.
    void Connect(const std::string& devicePath);
    void Disconnect();
    bool IsConnected();

    /// Arms the sensor and starts the status thread. After a failure it is not armed and no thread runs.
    bool RunInitSequence(const SettingsRecord& settings);
    void StopAcquisition();
    bool IsArmed() const { return m_armed; }

    long GetImageStatus() const;

    /// Empty when it cannot be read.
    std::string ReadSerialText();

    /// Waits for the status thread to store a record with that device state.
    bool WaitDeviceState(uint8_t state, std::chrono::milliseconds limit) const;
    void ClearDeviceState() { m_status.ClearState(); }

    const Patience& Limits() const { return m_patience; }

    /// Reads the sections afresh. A failure leaves the old ones, with an invalid descriptor.
    bool ReadSensorDescriptor(UsbChannel& channel);
    void InvalidateDescriptor();
    SENSOR_DESCRIPTOR Descriptor() const;
    InfoSections Sections() const;

    /// After writing one into the flash.
    void SetSection(size_t section, ByteView bytes);

private:
    bool Identify(UsbChannel& channel);
    void StartStatusThread(const std::string& devicePath);
    void WatchStatus(const std::string& devicePath, const StopSignal& stop);
    void NotifyStatus(const USB_STATUS& status);
    void CatchUp();

    const StatusListener m_listener;
    const Patience m_patience;

    RecursiveMutex m_channelMutex;
    std::shared_ptr<Connection> m_connection;
    bool m_leased = false;

    mutable Mutex m_sectionsMutex;
    InfoSections m_sections;
    SENSOR_DESCRIPTOR m_descriptor;

    LastStatus m_status;
    std::atomic<bool> m_armed = false;
    std::atomic<bool> m_mustReadSections = false;
    std::atomic<bool> m_mustRearm = false;
    StatusThread m_thread;
};

} // namespace omvi::quellar
