#include "Link.h"

#include "Platform/Text.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"

namespace omvi::ethernet
{
namespace
{

enum DeviceState : uint16_t
{
    kReady = 0,
    kReadyForRecording = 1,
    kRecordingInProgress = 2,
    kRescue = 3,
    kRemoteService = 4,
    kRescueInProgress = 5,
};

constexpr std::chrono::milliseconds kBootRequestInterval{200};

Bytes AddressBytes(const std::string& dotted)
{
    Bytes bytes;
    for (const std::string& number : Split(dotted, '.'))
        bytes.push_back(static_cast<std::byte>(LeadingInt(number)));
    bytes.resize(4);
    return bytes;
}

std::string Dotted(ByteView bytes)
{
    std::string text;
    for (const std::byte byte : bytes)
        text += (text.empty() ? "" : ".") + std::to_string(std::to_integer<int>(byte));
    return text;
}

/// The packets of the boot service have names of their own for two of the fields.
struct NetworkFieldNames
{
    const char* gateway;
    const char* name;
};

constexpr NetworkFieldNames kUsualNames{"DefaultGatewayAddress", "M4TName"};
constexpr NetworkFieldNames kBootNames{"DefGatewayAddress", "NameM4T"};

Packet& AddNetwork(Packet& packet, const Settings& settings, NetworkFieldNames names)
{
    return packet.AddArray("EthernetAddress", AsBytes(settings.ethernetAddress))
        .AddArray("IpAddress", AddressBytes(settings.network.ipAddress))
        .AddArray("SubNetMask", AddressBytes(settings.network.subnetMask))
        .AddArray(names.gateway, AddressBytes(settings.network.gateway))
        .AddText(names.name, settings.network.name);
}

bool IsAddressedTo(const Settings& settings, const Packet& request)
{
    return request.Data("EthernetAddress") == ToBytes(AsBytes(settings.ethernetAddress));
}

Clock ClockOf(const Packet& request)
{
    return {request.DateOrTime("Date"), request.DateOrTime("Time")};
}

std::string XmlText(std::string_view text)
{
    std::string escaped;
    for (const char character : text)
    {
        const auto code = static_cast<unsigned char>(character);
        escaped += code >= 0x80 || code == '<' || code == '&' ? Format("&#%d;", code) : std::string{character};
    }
    return escaped;
}

} // namespace

Network EthernetDevice::SavedNetwork() const
{
    const Lock lock{m_mutex};
    return m_savedNetwork;
}

void EthernetDevice::AskForConfiguration()
{
    const Lock lock{m_mutex};
    Packet request{kUdpReqNetworkConfig};
    request.AddWord("DeviceType", m_settings.deviceType).AddWord("ConfigTime", m_settings.configurationSeconds);
    AddNetwork(request, m_settings, kBootNames);

    m_asksForConfiguration = true;
    Post([this, request] {
        for (bool done = false; !done;)
        {
            m_broadcast->Send(request);
            Lock lock{m_mutex};
            done =
                m_changed.wait_for(lock, kBootRequestInterval, [&] { return m_stopping || !m_asksForConfiguration; });
        }
    });
}

void EthernetDevice::StopAskingForConfiguration(const Call& call)
{
    const Lock lock{m_mutex};
    if (IsAddressedTo(m_settings, call.request))
        m_asksForConfiguration = false;
    m_changed.notify_all();
}

std::string EthernetDevice::DeviceFile(uint16_t format) const
{
    const Settings settings = GetSettings();
    std::string display = "Name: " + settings.network.name + "\nSerial number: " + settings.serialNo + "\n";
    if (format == 2)
        for (const Software::Component& component : settings.software.components)
            display += component.name + ": " + component.version + "\n";

    return "<SolvaneInfoSet><Device><QN3EStandardInfo><NetworkInfo><networkname>" + XmlText(settings.network.name) +
           "</networkname></NetworkInfo></QN3EStandardInfo></Device><DisplayData><display>" + XmlText(display) +
           "</display></DisplayData></SolvaneInfoSet>";
}

uint16_t EthernetDevice::State() const
{
    switch (m_phase)
    {
    case Phase::Armed:
        return kReadyForRecording;
    case Phase::Recording:
        return kRecordingInProgress;
    case Phase::Rescuing:
        return kRescueInProgress;
    default:
        return m_inService ? kRemoteService : m_holdsImage ? kRescue : kReady;
    }
}

void EthernetDevice::SendEmptyAnswer(const Call& call)
{
    call.link->Send(call.Answer());
}

void EthernetDevice::SendState(const Call& call)
{
    Lock lock{m_mutex};
    const uint16_t state = m_settings.reportedState.value_or(State());
    lock.unlock();
    call.link->Send(call.Answer().AddWord("State", state));
}

void EthernetDevice::SwitchService(const Call& call)
{
    Lock lock{m_mutex};
    m_inService = call.request.function == kReqServiceStart;
    lock.unlock();
    call.Reply(true);
}

void EthernetDevice::SendDeviceFile(const Call& call)
{
    const std::string text = DeviceFile(static_cast<uint16_t>(call.request.Number("Format")));
    call.link->Send(call.Answer().AddBytes("BS", "Data", AsBytes(text)));
}

void EthernetDevice::SendNetworkInfo(const Call& call)
{
    const Settings settings = GetSettings();
    Packet info = call.Answer().AddWord("DeviceType", settings.deviceType);
    AddNetwork(info, settings, kUsualNames);
    if (info.function == kNetworkInfoExtended)
        info.AddWord("BootMode", settings.dhcp);
    call.link->Send(info);
}

void EthernetDevice::Configure(const Call& call)
{
    const Packet& request = call.request;
    const bool broadcast = request.function == kUdpNetworkConfig;
    const NetworkFieldNames names = broadcast ? kBootNames : kUsualNames;
    const Network wanted{request.Text(names.name), Dotted(request.Data("IpAddress")),
                         Dotted(request.Data("SubNetMask")), Dotted(request.Data(names.gateway))};

    Lock lock{m_mutex};
    const bool taken = IsAddressedTo(m_settings, request);
    if (taken)
    {
        // The address 0.0.0.0 stands for DHCP, which here leases the old address again.
        m_settings.dhcp = wanted.ipAddress == kAnyAddress;
        if (!m_settings.dhcp)
            m_settings.network = wanted;
        m_settings.clock = ClockOf(request);
    }
    const uint16_t seconds = m_settings.configurationSeconds;
    lock.unlock();

    if (!broadcast)
        call.link->Send(call.Answer().AddWord("State", taken).AddWord("MinConfigTime", seconds));
}

void EthernetDevice::SaveNetwork(const Call& call)
{
    Lock lock{m_mutex};
    m_savedNetwork = m_settings.network;
    lock.unlock();
    if (call.link != m_broadcast)
        call.Reply(true);
}

void EthernetDevice::Rename(const Call& call)
{
    Lock lock{m_mutex};
    m_savedNetwork.name = m_settings.network.name = call.request.Text("M4TName");
    lock.unlock();
    call.Reply(true);
}

void EthernetDevice::SendClock(const Call& call)
{
    const Clock clock = GetSettings().clock;
    call.link->Send(call.Answer().AddTime("Time", clock.time).AddDate("Date", clock.date));
}

void EthernetDevice::SetClock(const Call& call)
{
    Change([&](Settings& settings) { settings.clock = ClockOf(call.request); });
    call.Reply(true);
}

} // namespace omvi::ethernet
