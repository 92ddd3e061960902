// STATUSPORTINFO: one question to a device, without a session handle.

#include "Commands/ControlApp.h"

namespace omvi::ctl
{

bool CWyQN3ECtlApp::OnStatusPortInfo(CommandDocument& command)
{
    constexpr uint16_t kStatusPort = 12835;
    constexpr std::pair<const char*, int32_t (CIOStatusPortSession::*)()> kRequests[] = {
        {"GetDeviceState", &CIOStatusPortSession::GetDeviceState},
        {"GetNetworkInfo", &CIOStatusPortSession::GetNetworkInfo},
        {"GetNetworkInfoExtended", &CIOStatusPortSession::GetNetworkInfoExtended},
        {"GetLastImageDetails", &CIOStatusPortSession::GetLastImageDetails},
    };
    const std::string path = "//COMMAND/STATUSPORTINFO/";

    m_statusPort = std::make_unique<CIOStatusPortSession>(m_timeouts);
    CIOStatusPortSession& session = *m_statusPort;
    session.Open({command.Text(path + "ADDRESS"), kStatusPort});
    if (session.Status().GetState() != StatusCode::Connected)
    {
        ReportFailedConnect(session.Status());
        WriteControlLog(Level::Error, "Can't open Statusport");
        return false;
    }

    m_status.SetState(StatusCode::Connected);
    m_status.AddChild(session.Status());
    const auto request =
        std::ranges::find_if(kRequests, [&](const auto& row) { return command.Select(path + row.first).has_value(); });
    if (request != std::end(kRequests))
        (session.*request->second)();
    MergeSessionResult(command, session);
    session.Close();
    return true;
}

void CWyQN3ECtlApp::EndStatusPortSession()
{
    if (m_statusPort)
        m_status.RemoveChild(m_statusPort->Status());
    m_statusPort.reset();
}

} // namespace omvi::ctl
