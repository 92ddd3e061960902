#include "Link.h"

#include "Platform/Owner.h"
#include "Platform/Text.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"

namespace omvi::ethernet
{
namespace
{

constexpr size_t kMaxDatagramSize = 1024;

void Listen(Socket& socket, const Endpoint& local)
{
    socket.Bind(local);
    socket.Listen();
}

} // namespace

struct EthernetDevice::Route
{
    uint16_t request;
    unsigned ports;
    void (EthernetDevice::*handle)(const Call&); ///< Null for a packet that is only recorded.
    uint16_t refusal = 0;                        ///< The packet that refuses the request, and its State.
    uint16_t refusalState = 0;
};

const EthernetDevice::Route* EthernetDevice::FindRoute(uint16_t function, Port port)
{
    using Self = EthernetDevice;
    constexpr unsigned kTcpPorts = kControlPort | kStatusPort;
    constexpr uint16_t kNotGranted = 2;
    static constexpr Route kRoutes[] = {
        {kReqApiVersion, kTcpPorts, &Self::SendEmptyAnswer},
        {kReqAlive, kTcpPorts, &Self::SendEmptyAnswer},
        {kReqState, kTcpPorts, &Self::SendState},
        {kReqNetworkInfo, kTcpPorts, &Self::SendNetworkInfo},
        {kReqNetworkInfoExtended, kTcpPorts, &Self::SendNetworkInfo},
        {kReqLastImage, kTcpPorts, &Self::SendLastImage},
        {kDeviceBreak, kTcpPorts, nullptr},

        {kReqCalibTable, kControlPort, &Self::SendCalibTable, kCalibTable},
        {kReqCalibData, kControlPort, &Self::SendCalibData, kCalibData},
        {kReqDisplayFormat, kControlPort, &Self::SendDisplayFormat, kDisplayFormat},
        {kReqDisplayBitmap, kControlPort, &Self::Acknowledge, kDisplayBitmap},
        {kReqImage, kControlPort, &Self::GrantImage, kImage},
        {kReqServiceImage, kControlPort, &Self::GrantImage, kServiceImage},
        {kReqRescueImage, kControlPort, &Self::GrantRescue, kRescueImage},
        {kReqHostBreak, kControlPort, &Self::BreakTake, kHostBreak},
        {kReqRelease, kControlPort, &Self::ReleaseImage, kRelease},

        {kReqServiceStart, kControlPort, &Self::SwitchService, kServiceStart},
        {kReqServiceStop, kControlPort, &Self::SwitchService, kServiceStop},
        {kReqDeviceFile, kControlPort, &Self::SendDeviceFile},
        {kReqNetworkConfig, kControlPort, &Self::Configure, kNetworkConfig},
        {kReqSaveNetwork, kControlPort | kBootPort, &Self::SaveNetwork, kSaveNetwork},
        {kReqSetName, kControlPort, &Self::Rename, kSetName},
        {kReqClock, kControlPort, &Self::SendClock},
        {kReqSetClock, kControlPort, &Self::SetClock, kSetClock},

        {kReqUpdate, kControlPort, &Self::AskUpdateSource, kUpdateTerminated, kNotGranted},
        {kUpdateSource, kControlPort, &Self::GrantUpdate, kUpdateCancel, kNotGranted},
        {kUpdateMode, kControlPort, &Self::OfferUpdates},
        {kReqVersionDetails, kControlPort, &Self::SendVersionDetails},
        {kReqComponentVersions, kControlPort, &Self::SendComponentVersions},
        {kSelectVersion, kControlPort, &Self::StartUpdate, kUpdateTerminated, kNotGranted},
        {kSelectComponent, kControlPort, &Self::StartUpdate, kUpdateTerminated, kNotGranted},
        {kUpdateBlock, kControlPort, &Self::TakeUpdateBlock},
        {kReqUpdateState, kControlPort, &Self::SendUpdateState},
        {kReqUpdateCancel, kControlPort, &Self::CancelUpdate},
        {kReqUpdateProtocol, kControlPort, &Self::SendUpdateProtocol},

        {kUdpReqState, kBootPort, &Self::SendState},
        {kUdpReqNetworkInfo, kBootPort, &Self::SendNetworkInfo},
        {kUdpNetworkConfig, kBootPort, &Self::Configure},
        {kUdpNetworkConfigAck, kBootPort, &Self::StopAskingForConfiguration},
    };
    for (const Route& route : kRoutes)
        if (route.request == function && (route.ports & port) != 0)
            return &route;
    return nullptr;
}

void EthernetDevice::StartThreads()
{
    Listen(m_controlListener, {m_settings.listenAddress, m_settings.controlPort});
    Listen(m_statusListener, {m_settings.listenAddress, m_settings.statusPort});
    m_bootListener.SharePort();
    m_bootListener.Bind({kAnyAddress, m_settings.bootPort});

    // The host tells devices apart by the sender's address, which Wine does not let a socket choose. So the device
    // "broadcasts" to its own address: that reaches the host on this machine, and comes from the same address.
    const std::string address = m_settings.listenAddress == kAnyAddress ? "127.0.0.1" : m_settings.listenAddress;
    m_broadcast = std::make_shared<Link>(Socket::Udp(), faults, Endpoint{address, m_settings.hostBootPort});
    m_broadcast->SetVersion(m_settings.apiVersion, m_settings.apiRevision);

    m_threads.emplace_back([this] { ServeTcp(m_controlListener, kControlPort, m_control); });
    m_threads.emplace_back([this] { ServeTcp(m_statusListener, kStatusPort, m_status); });
    m_threads.emplace_back([this] { ServeBroadcasts(); });
    m_threads.emplace_back([this] { Work(); });
}

void EthernetDevice::Guarded(const std::string& what, const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const SocketError&)
    {
        // A link may break at any time; its port notices that by itself.
    }
    catch (const std::exception& error)
    {
        journal.Complain(what + ": " + error.what());
    }
}

void EthernetDevice::ServeTcp(Socket& listener, Port port, LinkPtr& current)
{
    while (!listener.IsInterrupted())
    {
        Guarded("connection", [&] {
            Socket connection = listener.Accept();
            connection.SendWithoutDelay();
            const LinkPtr link = std::make_shared<Link>(std::move(connection), faults);
            if (Connect(current, link))
                while (const std::optional<Bytes> bytes = link->Receive())
                    Dispatch(*bytes, port, link);
        });
        Disconnect(current, port);
    }
}

bool EthernetDevice::Connect(LinkPtr& current, const LinkPtr& link)
{
    const Lock lock{m_mutex};
    link->SetVersion(m_settings.apiVersion, m_settings.apiRevision);
    current = link;
    return !m_stopping;
}

void EthernetDevice::Disconnect(LinkPtr& current, Port port)
{
    const Lock lock{m_mutex};
    if (current)
        current->Cut();
    current.reset();
    if (port == kControlPort)
    {
        m_phase = Phase::Idle;
        m_inService = false;
    }
    m_changed.notify_all();
}

void EthernetDevice::ServeBroadcasts()
{
    std::array<std::byte, kMaxDatagramSize> buffer;
    while (!m_bootListener.IsInterrupted())
        Guarded("broadcast", [&] {
            Dispatch(std::span{buffer}.first(m_bootListener.ReceiveFrom(buffer).size), kBootPort, m_broadcast);
        });
}

void EthernetDevice::Dispatch(ByteView bytes, Port port, const LinkPtr& link)
{
    const std::string what =
        bytes.size() < 2 ? "stray byte"
                         : Format("packet %02X%02X", std::to_integer<int>(bytes[0]), std::to_integer<int>(bytes[1]));
    Guarded(what, [&] {
        const Packet request = DecodeRequest(bytes);
        const ScopeExit handled{[this, entry = journal.Add(request)] { journal.MarkHandled(entry); }};
        const Route* route = FindRoute(request.function, port);
        if (!route)
            throw std::runtime_error{"not served on this port"};
        if (faults.Ignores(request.function))
            return;

        if (faults.Refuses(request.function))
        {
            if (route->refusal != 0)
                link->Send(Packet{route->refusal}.AddWord("State", route->refusalState));
        }
        else if (route->handle)
            (this->*route->handle)({request, link});
    });
}

void EthernetDevice::Post(std::function<void()> job)
{
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void EthernetDevice::Work()
{
    for (;;)
    {
        Lock lock{m_mutex};
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        const std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        Guarded("background job", job);
    }
}

} // namespace omvi::ethernet
