#include "Control/Commands.h"
#include "Control/QN3E_API.h"
#include "DateTime.h"

#include "Common/Plugin/PluginDocuments.h"

namespace omvi
{
namespace
{

constexpr int kAccepted = 1;
constexpr int kDefaultConfigurationSeconds = 30;

} // namespace

HRESULT CQN3E_API::GetDevCaps(const std::string& folder)
{
    return Execute(commands::kDevCaps, {folder});
}

HRESULT CQN3E_API::GetDevCapsExtended(const std::string& folder)
{
    return Execute(commands::kDevCapsExtended, {folder});
}

std::optional<NetworkInfo> CQN3E_API::GetNetworkInfo(const std::string& mac)
{
    if (FAILED(Execute(commands::kNetworkInfo, {Handle()},
                       "Control has reported an error executing command get network info")))
        return std::nullopt;
    const XMLResult result = m_response.FindResult("GetNetworkInfo");
    if (!result)
        return std::nullopt;
    const XMLResult adapter = result.FindAdapter(mac);
    NetworkInfo network;
    adapter.Read("ipaddress", network.ip.address);
    adapter.Read("subnetmask", network.ip.mask);
    adapter.Read("gateway", network.ip.gateway);
    adapter.Read("devicetype", network.deviceType);
    return network;
}

HRESULT CQN3E_API::SetNetworkName(const std::string& name)
{
    return Execute(commands::kSetNetworkName, {Handle(), name},
                   "Control has reported an error executing command configure name");
}

HRESULT CQN3E_API::SendNetworkConfig(std::string_view commandTemplate, const NetworkInfo& network, int timeout)
{
    const OleDate now = OleDate::Now();
    CDOMDocument2Ex command;
    if (FAILED(command.LoadXML(commands::FillCommand(commandTemplate, {Handle()}))) ||
        !SetAttributes(command, command.selectSingleNode("//SetNetworkConfig"),
                       {{"timeout", std::to_string(timeout)},
                        {"ethernetaddress", network.mac},
                        {"ipaddress", network.ip.address},
                        {"subnetmask", network.ip.mask},
                        {"gateway", network.ip.gateway},
                        {"networkname", network.name},
                        {"time", FormatDateTime(now, kTimeOfDay)},
                        {"date", FormatDateTime(now, kIsoDate)}}))
        return E_FAIL;
    return FailOnError(ExecuteCommand(command, m_response),
                       "Control has reported an error executing command configure network");
}

std::optional<int> CQN3E_API::SetNetworkConfig(const NetworkInfo& network, int timeout)
{
    if (FAILED(SendNetworkConfig(commands::kSetNetworkConfig, network, timeout)))
        return std::nullopt;
    const XMLResult result = m_response.FindResult("SetNetworkConfig");
    int state = 0;
    int seconds = kDefaultConfigurationSeconds;
    result.Read("state", state);
    result.Read("minconfigtime", seconds);
    return state == kAccepted ? std::optional{seconds} : std::nullopt;
}

HRESULT CQN3E_API::UDPSetNetworkConfig(const NetworkInfo& network, int timeout)
{
    return SendNetworkConfig(commands::kUdpSetNetworkConfig, network, timeout);
}

HRESULT CQN3E_API::SaveNetworkConfig()
{
    return Execute(commands::kSaveNetworkConfig, {Handle()},
                   "Control has reported an error executing command save network configuration");
}

std::optional<NetworkInfo> CQN3E_API::GetReqNetWorkConfig() const
{
    const XMLResult result = m_response.FindResult("ReqNetWorkConfig");
    NetworkInfo network;
    const bool complete = result.Read("networkname", network.name) && result.Read("ipaddress", network.ip.address) &&
                          result.Read("devicetype", network.deviceType) &&
                          result.Read("ethernetaddress", network.mac) && result.Read("gateway", network.ip.gateway) &&
                          result.Read("subnetmask", network.ip.mask) &&
                          result.Read("configtime", network.configurationSeconds);
    return complete ? std::optional{network} : std::nullopt;
}

} // namespace omvi
