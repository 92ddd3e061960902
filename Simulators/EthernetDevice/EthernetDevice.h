#pragma once

#include "Simulators/EthernetDevice/Exposure.h"
#include "Simulators/EthernetDevice/Faults.h"
#include "Simulators/EthernetDevice/Journal.h"

#include <deque>
#include <thread>

namespace omvi::ethernet
{

class Link;

/// An Ethernet X-ray component on real sockets, inside the process that steers it. It listens from construction on,
/// and serves one host at a time on each of its TCP ports. Any thread may steer it.
///
///     EthernetDevice device{{.sensor2 = SmallSensor(124)}};
///     device.faults.CutLinkIn(kImageBlock);
///     ... the host asks for an image ...
///     device.Expose();
///     device.WaitUntilDisconnected();
///     EXPECT_TRUE(device.HoldsImage());
///
/// Every wait throws `std::runtime_error` after `kHostTimeout`.
class EthernetDevice
{
public:
    Faults faults;
    Journal journal;

    explicit EthernetDevice(Settings settings = {});
    ~EthernetDevice();

    /// As they are now: the host changes network, clock and software.
    Settings GetSettings() const;
    void Change(const std::function<void(Settings&)>& change);
    /// What the network would be after a restart.
    Network SavedNetwork() const;

    /// A host that waits for the X-ray is told with a device break. After `Plug` it has to ask for the image again.
    void Plug(Slot slot, AttachedSensor sensor);
    void Unplug(Slot slot);

    /// Until the device has granted an image and waits for the X-ray.
    void WaitUntilArmed();
    /// Waits until armed, exposes every sensor and returns the image, which is sent in the background.
    Exposure Expose();
    /// Puts the device into the rescue state, as if that take had lost its link.
    Exposure ExposeFor(const ForeignTake& take);
    /// The latest image, also after its release.
    Exposure LastExposure() const;
    /// Whether there is an image that the host has not released.
    bool HoldsImage() const;

    /// Broadcasts the request for a network configuration until a host acknowledges it.
    void AskForConfiguration();
    /// The content of the device file; format 2 is the extended one.
    std::string DeviceFile(uint16_t format) const;
    /// What the latest software update has read of the host's file.
    Bytes UpdateImage() const;
    std::string UpdateProtocol() const;

    // These act on the control connection and throw without one.
    void RequestBreak(uint16_t reason, uint16_t reaction, uint16_t deviceId = 0);
    void ReportApiError(uint16_t recommendedReaction, std::string_view itemName = {});
    void Send(const Packet& packet);
    void SendBytes(ByteView bytes);
    void CutLink();

    /// Until no host is on the control port.
    void WaitUntilDisconnected();

private:
    using LinkPtr = std::shared_ptr<Link>;
    using Lock = std::unique_lock<std::mutex>;

    enum Port : unsigned
    {
        kControlPort = 1,
        kStatusPort = 2,
        kBootPort = 4,
    };

    enum class Phase
    {
        Idle,
        Armed,
        Recording,
        Rescuing,
    };

    /// A request and the way back to its sender.
    struct Call
    {
        const Packet& request;
        const LinkPtr& link;

        /// An empty packet of the function that answers the request, which is mostly the next one.
        Packet Answer() const { return {static_cast<uint16_t>(request.function + 1)}; }
        /// Sends that packet with a State.
        void Reply(bool granted) const;
    };

    struct Route;

    struct Update
    {
        uint16_t jobState = 0;
        uint8_t progress = 0;
        bool cancelled = false;
        std::optional<Bytes> block;
        Bytes image;
        std::string protocol;
    };

    // Ports.cpp
    void StartThreads();
    void ServeTcp(Socket& listener, Port port, LinkPtr& current);
    bool Connect(LinkPtr& current, const LinkPtr& link);
    void Disconnect(LinkPtr& current, Port port);
    void ServeBroadcasts();
    void Guarded(const std::string& what, const std::function<void()>& action);
    void Work();
    void Post(std::function<void()> job); // under the lock
    void Dispatch(ByteView bytes, Port port, const LinkPtr& link);
    static const Route* FindRoute(uint16_t function, Port port);

    // EthernetDevice.cpp
    LinkPtr ControlLink() const;
    void WaitFor(Lock& lock, const char* what, const std::function<bool()>& happened);
    void Acknowledge(const Call& call);

    // Take.cpp
    void SendDisplayFormat(const Call& call);
    void SendCalibTable(const Call& call);
    void SendCalibData(const Call& call);
    void GrantImage(const Call& call);
    void GrantRescue(const Call& call);
    void BreakTake(const Call& call);
    void ReleaseImage(const Call& call);
    void SendLastImage(const Call& call);
    void ExposeLater(std::chrono::milliseconds delay); // under the lock, like the next two
    void Capture(const Packet& request);
    void Transfer(Phase phase);
    void SendImage(const LinkPtr& link, std::vector<Packet> packets);

    // Configuration.cpp
    void SendEmptyAnswer(const Call& call);
    void SendState(const Call& call);
    void SwitchService(const Call& call);
    void SendDeviceFile(const Call& call);
    void SendNetworkInfo(const Call& call);
    void Configure(const Call& call);
    void SaveNetwork(const Call& call);
    void Rename(const Call& call);
    void SendClock(const Call& call);
    void SetClock(const Call& call);
    void StopAskingForConfiguration(const Call& call);
    uint16_t State() const; // under the lock

    // Update.cpp
    void AskUpdateSource(const Call& call);
    void GrantUpdate(const Call& call);
    void OfferUpdates(const Call& call);
    void SendVersionDetails(const Call& call);
    void SendComponentVersions(const Call& call);
    void StartUpdate(const Call& call);
    void TakeUpdateBlock(const Call& call);
    void SendUpdateState(const Call& call);
    void CancelUpdate(const Call& call);
    void SendUpdateProtocol(const Call& call);
    void RunUpdate(const LinkPtr& link, const std::string& version, std::optional<size_t> component);
    bool ReadUpdateImage(const LinkPtr& link);
    bool ReportProgress(const LinkPtr& link, uint16_t jobState, uint8_t progress);
    Packet UpdateState() const; // under the lock

    mutable std::mutex m_mutex; ///< Over all below but the sockets and threads; never held while sending.
    std::condition_variable m_changed;
    Settings m_settings;
    Network m_savedNetwork;
    bool m_asksForConfiguration = false;
    bool m_inService = false;
    Phase m_phase = Phase::Idle;
    Packet m_imageRequest;
    unsigned m_grants = 0;
    Exposure m_exposure{ImageRequest({.lastName = "", .firstName = "", .doctor = "", .pcName = ""})};
    bool m_holdsImage = false;
    uint32_t m_exposures = 0;
    Update m_update;

    bool m_stopping = false;
    std::deque<std::function<void()>> m_jobs;
    LinkPtr m_control;
    LinkPtr m_status;
    LinkPtr m_broadcast;
    Socket m_controlListener = Socket::Tcp();
    Socket m_statusListener = Socket::Tcp();
    Socket m_bootListener = Socket::Udp();
    std::vector<std::thread> m_threads;
};

} // namespace omvi::ethernet
