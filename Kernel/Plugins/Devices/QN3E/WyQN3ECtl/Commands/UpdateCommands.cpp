// SWUPDATE: which step of a software update is allowed when.

#include "Commands/ControlApp.h"

namespace omvi::ctl
{
namespace
{

struct UpdateStep
{
    const char* name;
    int32_t (CIOSession::*request)(CommandDocument&);
    StatusCode firstAllowed = StatusCode::SwUpdate;
    StatusCode lastAllowed = firstAllowed;
};

constexpr UpdateStep kSteps[] = {
    {"SWUpdateStart", &CIOSession::SWUpdateStart, StatusCode::Ready},
    {"SWUpdateMode", &CIOSession::SWUpdateMode},
    {"SWUpdateSelSWVersion", &CIOSession::SWUpdateSelSWVersion},
    {"GetSWUpdateSWVersionDetails", &CIOSession::GetSWUpdateSWVersionDetails},
    {"GetSWUpdateDeviceVersions", &CIOSession::GetSWUpdateDeviceVersions},
    {"SWUpdateDeviceUpdate", &CIOSession::SWUpdateDeviceUpdate},
    {"GetSWUpdateState", &CIOSession::GetSWUpdateState, StatusCode::SwUpdate, StatusCode::SwUpdateFinished},
    {"SWUpdateCancel", &CIOSession::SWUpdateCancel, StatusCode::SwUpdate, StatusCode::SwUpdateInProgress},
    {"GetSWUpdateProtocol", &CIOSession::GetSWUpdateProtocol},
};

} // namespace

bool CWyQN3ECtlApp::OnSwUpdate(CommandDocument& command)
{
    if (!m_session || !m_session->IsMode(Mode::SwUpdate))
        return RefuseCommand();
    if (!CheckSessionHandle(command))
        return false;

    bool succeeded = true;
    for (const std::string& name : command.ChildNames("//COMMAND/SWUPDATE/DeviceData"))
    {
        const auto step = std::ranges::find(kSteps, name, &UpdateStep::name);
        if (step == std::end(kSteps))
            continue;
        const StatusCode state = m_session->Status().GetState();
        const bool allowed = step->firstAllowed <= state && state <= step->lastAllowed;
        succeeded = allowed ? (*m_session.*step->request)(command) == QN3E_OK : RefuseCommand();
    }
    return succeeded;
}

} // namespace omvi::ctl
