#include "Network/NetworkConfig.h"

#include "Base/Hex.h"

namespace omvi::ctl
{
namespace
{

using Ipv4 = std::array<uint8_t, 4>;
using HardwareAddress = std::array<uint8_t, 6>;

constexpr std::pair<const char*, std::string CNetworkConfig::*> kAddressItems[] = {
    {"IpAddress", &CNetworkConfig::ipAddress},
    {"SubNetMask", &CNetworkConfig::subnetMask},
    {"DefGatewayAddress", &CNetworkConfig::gateway},
    {"DefaultGatewayAddress", &CNetworkConfig::gateway},
};

std::string Dotted(const Ipv4& address)
{
    return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

std::optional<Ipv4> ParseDotted(std::string_view text)
{
    Ipv4 address{};
    if (text.empty())
        return address;
    const std::vector<std::string> fields = Split(text, '.');
    if (fields.size() != address.size())
        return std::nullopt;
    for (size_t index = 0; index < address.size(); ++index)
    {
        const std::string_view field = fields[index];
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), address[index]);
        if (error != std::errc{} || end != field.data() + field.size())
            return std::nullopt;
    }
    return address;
}

} // namespace

CNetworkConfig CNetworkConfig::FromXml(const Element& element)
{
    return {
        .deviceType = element.GetWord("devicetype"),
        .ethernetAddress = element.Get("ethernetaddress"),
        .ipAddress = element.Get("ipaddress"),
        .subnetMask = element.Get("subnetmask"),
        .gateway = element.Get("gateway"),
        .networkName = element.Get("networkname"),
        .clock = {ParseDate(element.Get("date")), ParseTime(element.Get("time"))},
        .timeout = element.GetWord("timeout"),
        .reconfigTime = element.GetWord("reconfigtimedevice"),
    };
}

Element CNetworkConfig::ToXml() const
{
    const auto number = [](uint16_t value) { return value != 0 ? std::to_string(value) : ""; };
    const bool hasClock = clock.date.day != 0 && clock.date.month != 0 && clock.date.year != 0;
    const Params attributes = {
        {"devicetype", number(deviceType)},
        {"ethernetaddress", ethernetAddress},
        {"ipaddress", ipAddress},
        {"subnetmask", subnetMask},
        {"gateway", gateway},
        {"name", networkName},
        {"date", hasClock ? DateText(clock.date) : ""},
        {"time", hasClock ? TimeText(clock.time) : ""},
        {"timeout", number(timeout)},
        {"reconfigtimedevice", number(reconfigTime)},
    };
    Element element = StateToXml();
    for (const auto& [name, value] : attributes)
        if (!value.empty())
            element.Set(name, value);
    return element;
}

Element CNetworkConfig::StateToXml() const
{
    return Element{"NetworkConfig"}.Set("state", state);
}

bool CNetworkConfig::HasValidAddresses() const
{
    return ParseDotted(ipAddress) && ParseDotted(subnetMask) && ParseDotted(gateway);
}

CNetworkConfig CNetworkConfig::FromNetworkInfo(const CQmNetData& packet)
{
    return {
        .deviceType = Read<uint16_t>(packet, "DeviceType"),
        .ethernetAddress = HexText(AsBytes(Read<HardwareAddress>(packet, "EthernetAddress"))),
        .ipAddress = Dotted(Read<Ipv4>(packet, "IpAddress")),
        .subnetMask = Dotted(Read<Ipv4>(packet, "SubNetMask")),
        .gateway = Dotted(Read<Ipv4>(packet, "DefaultGatewayAddress")),
        .networkName = Read<std::string>(packet, "M4TName"),
        .clock = {},
    };
}

void CNetworkConfig::FromNetData(const CQmNetData& packet)
{
    ReadIfPresent(packet, "Timeout", timeout);
    if (HardwareAddress address; ReadIfPresent(packet, "EthernetAddress", address))
        ethernetAddress = HexText(AsBytes(address));
    for (const auto& [name, field] : kAddressItems)
        if (Ipv4 address; ReadIfPresent(packet, name, address))
            this->*field = Dotted(address);
    ReadIfPresent(packet, "NameM4T", networkName);
    ReadIfPresent(packet, "M4TName", networkName);
    ReadIfPresent(packet, "Time", clock.time);
    ReadIfPresent(packet, "Date", clock.date);
    StateFromNetData(packet);
    ReadIfPresent(packet, "ConfigTime", reconfigTime);
    ReadIfPresent(packet, "DeviceType", deviceType);
}

void CNetworkConfig::StateFromNetData(const CQmNetData& packet)
{
    ReadIfPresent(packet, "State", state);
}

void CNetworkConfig::ToNetData(CQmNetData& packet) const
{
    WriteIfPresent(packet, "Timeout", timeout);
    WriteIfPresent(packet, "EthernetAddress", AsBytes(GetHardwareAddress()));
    for (const auto& [name, field] : kAddressItems)
        WriteIfPresent(packet, name, AsBytes(ParseDotted(this->*field).value()));
    WriteIfPresent(packet, "NameM4T", networkName);
    NameToNetData(packet);
    TimeDateToNetData(packet);
    WriteIfPresent(packet, "State", state);
    WriteIfPresent(packet, "MinConfigTime", reconfigTime);
    WriteIfPresent(packet, "DeviceType", deviceType);
}

void CNetworkConfig::TimeDateToNetData(CQmNetData& packet) const
{
    WriteIfPresent(packet, "Time", clock.time);
    WriteIfPresent(packet, "Date", clock.date);
}

void CNetworkConfig::NameToNetData(CQmNetData& packet) const
{
    WriteIfPresent(packet, "M4TName", networkName);
}

std::array<std::byte, 6> CNetworkConfig::GetHardwareAddress() const
{
    std::array<std::byte, 6> address{};
    if (ethernetAddress.size() >= 2 * address.size())
        ParseHex(ethernetAddress, address);
    return address;
}

Params CNetworkConfig::ToParams() const
{
    return {
        {"networkname", networkName},         {"ipaddress", ipAddress}, {"devicetype", std::to_string(deviceType)},
        {"ethernetaddress", ethernetAddress}, {"gateway", gateway},     {"subnetmask", subnetMask},
    };
}

} // namespace omvi::ctl
