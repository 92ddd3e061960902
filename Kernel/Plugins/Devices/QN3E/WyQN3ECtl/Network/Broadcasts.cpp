// The UDP session: it reaches every device on the segment, also those that have no address yet.

#include "Session/DeviceState.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{

int32_t CIOSession::GetDeviceState()
{
    WriteControlLog(Level::Information, "GetDeviceState...");
    if (!RequireReady())
    {
        WriteControlLog(Level::Error, "GetDeviceState: %s", m_status.GetError().GetDetails().c_str());
        return QN3E_E_GENERAL;
    }
    m_result.RemoveFirstChild();
    Send(Build(UDP_ReqNetWorkInfo));
    std::this_thread::sleep_for(100ms); // The devices need a pause between two broadcasts.
    Send(Build(UDP_ReqDeviceState));
    return QN3E_OK;
}

int32_t CIOSession::SetUDPNetworkConfig(const CNetworkConfig& config)
{
    return LogExceptions("SetUDPNetworkConfig", [&] {
        CQmNetData packet = Build(UDP_NetWorkConfig);
        config.ToNetData(packet);
        ClearResults();
        WriteControlLog(Level::Information, "Sending UDP networkconfig to %s", config.ipAddress.c_str());
        Send(std::move(packet));
        return QN3E_OK;
    });
}

/// Anybody on the segment can send to the port, so a bad packet must not end the session.
void CIOSession::DropIfUndecodable(const CQmNetData& raw, const std::function<void()>& handle)
{
    try
    {
        handle();
    }
    catch (const CQmNetException& exception)
    {
        WriteControlLog(Level::Warning, "Dropped %s: %s", CQmNetData::GetFunctionByID(raw.header.functionId),
                        exception.what());
    }
}

void CIOSession::SmfAllstatesDevicestate(const CQmNetData& raw)
{
    DropIfUndecodable(raw, [&] {
        const auto state = Read<uint16_t>(Decode(raw), "State");
        m_result.SetResultSubParams("GetDeviceStates", m_senderAddress, {{"devicestate", DeviceStateText(state)}});
        WriteControlLog(Level::Information, "DeviceState:  State:%i\n", state);
    });
}

void CIOSession::SmfAllstatesDevicerescuestate(const CQmNetData&)
{
    WriteControlLog(Level::Detail, "DeviceRescueState from %s", m_senderAddress.c_str());
}

void CIOSession::SmfAllstatesNetworkinfo(const CQmNetData& raw)
{
    DropIfUndecodable(raw, [&] {
        const CNetworkConfig config = CNetworkConfig::FromNetworkInfo(Decode(raw));
        if (config.deviceType == kXrayComponentType)
            AddNetworkInfoResult("GetDeviceStates", config);
    });
}

void CIOSession::SmfAllstatesReqnetworkconfig(const CQmNetData& raw)
{
    DropIfUndecodable(raw, [&] {
        CNetworkConfig config;
        config.FromNetData(Decode(raw));
        Params params = config.ToParams();
        params.emplace_back("configtime", std::to_string(config.reconfigTime));
        m_result.SetResultParams("ReqNetWorkConfig", params);
        WriteControlLog(Level::Information, "Added Networkinfo from %s", config.ipAddress.c_str());
        WriteControlLog(Level::Information, "Received bootrequest. Details: %s, %s.", config.ipAddress.c_str(),
                        config.networkName.c_str());

        CQmNetData acknowledgement = Build(UDP_NetWorkConfigAck);
        acknowledgement["EthernetAddress"].SetData(AsBytes(config.GetHardwareAddress()));
        Send(std::move(acknowledgement));
    });
}

} // namespace omvi::ctl
