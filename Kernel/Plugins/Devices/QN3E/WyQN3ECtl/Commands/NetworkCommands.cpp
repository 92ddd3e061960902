// The DeviceData requests of SERVICE, and UDP.

#include "Commands/ControlApp.h"
#include "Platform/Text.h"

namespace omvi::ctl
{
namespace
{

const std::string kDeviceData = "//COMMAND/SERVICE/DeviceData";

/// Writes the device's answer below the request, if there is one.
bool AnswerState(CommandDocument& command, const char* request, int32_t result, const CNetworkConfig& config)
{
    if (result == QN3E_OK)
        command.Update(kDeviceData + "/" + request + "/RESULT/NetworkConfig", config.StateToXml());
    return result == QN3E_OK;
}

} // namespace

void CWyQN3ECtlApp::OnDeviceData(CommandDocument& command)
{
    using Handler = bool (CWyQN3ECtlApp::*)(CommandDocument&);
    static const std::map<std::string, Handler> kHandlers = {
        {"GetDeviceStates", &CWyQN3ECtlApp::OnGetDeviceStates},
        {"GetDeviceState", &CWyQN3ECtlApp::OnGetDeviceStates},
        {"GetDevCaps", &CWyQN3ECtlApp::OnGetDevCaps},
        {"GetNetworkInfo", &CWyQN3ECtlApp::OnGetNetworkInfo},
        {"GetRTCTimeDate", &CWyQN3ECtlApp::OnGetRtcTimeDate},
        {"SetNetworkConfig", &CWyQN3ECtlApp::OnSetNetworkConfig},
        {"SetNetworkName", &CWyQN3ECtlApp::OnSetNetworkName},
        {"SetRTCTimeDate", &CWyQN3ECtlApp::OnSetRtcTimeDate},
        {"SaveNetworkConfig", &CWyQN3ECtlApp::OnSaveNetworkConfig},
    };
    for (const std::string& name : command.ChildNames(kDeviceData))
        if (const auto handler = kHandlers.find(name); handler != kHandlers.end() && !(this->*handler->second)(command))
            ReportUnexplainedFailure(name);
}

/// A request that failed must not answer "no error".
void CWyQN3ECtlApp::ReportUnexplainedFailure(const std::string& request)
{
    if (m_status.GetErrorCode() == 0 && m_session->Status().GetErrorCode() == 0)
        m_status.SetError(QN3E_E_GENERAL, "Exception in " + request);
}

std::optional<CNetworkConfig> CWyQN3ECtlApp::ReadNetworkConfig(const CommandDocument& command, const std::string& path)
{
    const CNetworkConfig config = CNetworkConfig::FromXml(command.Select(path).value());
    if (config.HasValidAddresses())
        return config;
    m_status.SetError(QN3E_E_PARAMETER, "Error in XML command");
    return std::nullopt;
}

bool CWyQN3ECtlApp::OnGetDeviceStates(CommandDocument&)
{
    return m_session->GetDeviceState() == QN3E_OK;
}

bool CWyQN3ECtlApp::OnGetDevCaps(CommandDocument& command)
{
    const std::string format = command.Text(kDeviceData + "/GetDevCaps/@format");
    return m_session->GetDevCaps(EqualsIgnoreCase(format, "extended textfile")) == QN3E_OK;
}

bool CWyQN3ECtlApp::OnGetNetworkInfo(CommandDocument& command)
{
    if (m_session->GetNetworkInfo() != QN3E_OK)
        return false;
    MergeSessionResult(command, *m_session);
    return true;
}

bool CWyQN3ECtlApp::OnGetRtcTimeDate(CommandDocument& command)
{
    CNetworkConfig config;
    if (m_session->GetRTCTimeDate(config) != QN3E_OK)
        return false;
    command.Update(kDeviceData + "/GetRTCTimeDate/RESULT/RTCTimeDate", config.ToXml());
    return true;
}

bool CWyQN3ECtlApp::OnSetNetworkConfig(CommandDocument& command)
{
    std::optional<CNetworkConfig> config = ReadNetworkConfig(command, kDeviceData + "/SetNetworkConfig");
    if (!config || m_session->SetNetworkConfig(*config) != QN3E_OK)
        return false;
    MergeSessionResult(command, *m_session);
    return true;
}

bool CWyQN3ECtlApp::OnSetNetworkName(CommandDocument& command)
{
    CNetworkConfig config;
    config.networkName = command.Text(kDeviceData + "/SetNetworkName/@networkname");
    return AnswerState(command, "SetNetworkName", m_session->SetNetworkName(config), config);
}

bool CWyQN3ECtlApp::OnSetRtcTimeDate(CommandDocument& command)
{
    CNetworkConfig config;
    config.clock = Now();
    return AnswerState(command, "SetRTCTimeDate", m_session->SetRTCTimeDate(config), config);
}

bool CWyQN3ECtlApp::OnSaveNetworkConfig(CommandDocument& command)
{
    CNetworkConfig config;
    return AnswerState(command, "SaveNetworkConfig", m_session->SaveNetworkConfig(config), config);
}

bool CWyQN3ECtlApp::OnUdp(CommandDocument& command)
{
    if (!RequireSession(command))
        return false;
    bool succeeded = false;
    for (const std::string& name : command.ChildNames("//COMMAND/UDP"))
    {
        if (name != "SetNetworkConfig")
            return RefuseUnknown(name);
        std::optional<CNetworkConfig> config = ReadNetworkConfig(command, "//COMMAND/UDP/SetNetworkConfig");
        succeeded = config && m_session->SetUDPNetworkConfig(*config) == QN3E_OK;
        if (!succeeded)
            ReportUnexplainedFailure(name);
    }
    return succeeded;
}

} // namespace omvi::ctl
