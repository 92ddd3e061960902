// The steps with which the host drives a software update. The device may finish or end the update at any moment, so a
// step only replaces the status that it expects to find.

#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

const std::string kStepsPath = "//COMMAND/SWUPDATE/DeviceData/";

} // namespace

/// Reads the step's attributes and checks that the machine is where the step needs it.
int32_t CIOSession::BeginUpdateStep(const CommandDocument& command, const char* element, const char* states,
                                    milliseconds timeout)
{
    const std::optional<Element> step = command.Select(kStepsPath + element);
    if (!step)
    {
        m_status.Fail(QN3E_E_PARAMETER, "Error in XML command");
        return QN3E_E_PARAMETER;
    }
    m_updateJob.ReadCommand(*step);
    if (WaitForState(states, timeout) != Wait::Reached)
    {
        m_status.Fail(QN3E_E_GENERAL, "Not ready");
        return QN3E_E_GENERAL;
    }
    return QN3E_OK;
}

CQmNetData CIOSession::BuildFromJob(uint16_t function) const
{
    CQmNetData request = Build(function);
    m_updateJob.ToNetData(request);
    return request;
}

bool CIOSession::WaitForVersionText()
{
    return m_machine.WaitUntil([this] { return m_updateJob.HasVersionText(); }, m_timeouts.updateOffer);
}

int32_t CIOSession::BeginInstallation(const char* event, uint16_t function)
{
    CQmNetData request = BuildFromJob(function); // Before the job forgets the chosen version.
    ClearResults();
    m_status.ReplaceState(StatusCode::SwUpdate, StatusCode::SwUpdateInProgress);
    Request(event, std::move(request));
    return QN3E_OK;
}

/// Nothing when the wait failed, or the update ended instead of an answer.
std::optional<CQmNetData> CIOSession::SendSwUpdateFunction(uint16_t function, uint16_t answerFunction)
{
    const AwaitedAnswer::Scope awaiting{m_awaited, answerFunction};
    const StatusCode before = m_status.SetState(StatusCode::FunctionInProgress);
    Request("ReqSwUpdateFunction", BuildFromJob(function));
    const auto returned = [this] {
        return m_machine.IsRunning() && m_machine.GetCurrentState() != "WfSwUpdateFunction";
    };
    if (WaitFor(returned, m_timeouts.updateAnswer) != Wait::Reached)
        return std::nullopt;
    m_status.ReplaceState(StatusCode::FunctionInProgress, before);

    std::optional<CQmNetData> answer = m_awaited.Take();
    if (answer)
        m_updateJob.FromStateAnswer(*answer);
    return answer;
}

int32_t CIOSession::SWUpdateStart(CommandDocument& command)
{
    WriteControlLog(Level::Information, "SWUpdate: SWUpdateStart\n");
    if (!m_updateJob.Begin())
    {
        m_status.Fail(QN3E_E_UPDATE_RUNNING, "SW update already in progress");
        return QN3E_E_UPDATE_RUNNING;
    }
    m_updateJob.InitResult(m_result);
    if (const int32_t error = BeginUpdateStep(command, "SWUpdateStart", "Ready", m_timeouts.ready))
        return error;

    m_status.SetState(StatusCode::FunctionInProgress);
    Request("ReqSWUpdateStart", Build(TCP_ReqSWUpdate));
    const bool granted = WaitForState("SwUpdate,SwUpdateFinished", m_timeouts.grant) == Wait::Reached;
    if (granted && WaitForVersionText())
        m_updateJob.WriteVersionList(command, m_updateJob.OfferedListKind());
    m_updateJob.WriteJobResult(command);
    if (!granted)
        return QN3E_E_GENERAL;
    m_status.ReplaceState(StatusCode::FunctionInProgress, StatusCode::SwUpdate);
    return QN3E_OK;
}

int32_t CIOSession::SWUpdateMode(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "SWUpdateMode", "SwUpdate", m_timeouts.ready))
        return error;
    CQmNetData request = BuildFromJob(TCP_SWUpdateMode);
    ClearResults();
    m_updateJob.ClearVersionText();
    Send(std::move(request));

    if (WaitForVersionText())
        m_updateJob.WriteVersionList(command, m_updateJob.OfferedListKind());
    else
        WriteControlLog(Level::Warning, "SWUpdateMode: no Versions returned!");
    m_updateJob.WriteJobResult(command);
    return QN3E_OK;
}

int32_t CIOSession::SWUpdateSelSWVersion(CommandDocument& command)
{
    WriteControlLog(Level::Information, "SWUpdate: SWUpdateSelSWVersion\n");
    if (const int32_t error = BeginUpdateStep(command, "SWUpdateSelSWVersion", "SwUpdate", m_timeouts.ready))
        return error;
    return BeginInstallation("SelectSWVersion", TCP_SWUpdateSelSWVersion);
}

int32_t CIOSession::SWUpdateDeviceUpdate(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "SWUpdateDeviceUpdate", "SwUpdate", m_timeouts.ready))
        return error;
    return BeginInstallation("DeviceSWUpdate", TCP_SWUpdateRZUpdate);
}

int32_t CIOSession::GetSWUpdateSWVersionDetails(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "GetSWUpdateSWVersionDetails", "SwUpdate", m_timeouts.ready))
        return error;
    if (!SendSwUpdateFunction(TCP_ReqSWUpdateSWVersionDetails, TCP_SWUpdateSWVersionDetails))
        return QN3E_E_GENERAL;
    m_updateJob.WriteJobResult(command);
    return QN3E_OK;
}

int32_t CIOSession::GetSWUpdateDeviceVersions(CommandDocument& command)
{
    if (const int32_t error =
            BeginUpdateStep(command, "GetSWUpdateDeviceVersions", "SwUpdate", m_timeouts.previousFunction))
        return error;
    m_updateJob.ClearVersionText();
    const std::optional<CQmNetData> answer = SendSwUpdateFunction(TCP_ReqSWUpdateRZVersions, TCP_SWUpdateRZVersions);
    if (!answer)
        return QN3E_E_GENERAL;
    m_updateJob.TakeDeviceVersionList(*answer);
    if (WaitForVersionText())
        m_updateJob.WriteVersionList(command, CSWUpdateJob::ListKind::Versions);
    m_updateJob.WriteJobResult(command);
    return QN3E_OK;
}

int32_t CIOSession::GetSWUpdateState(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "GetSWUpdateState", "SwUpdate,SwUpdateInProgress", 0ms))
        return error;
    if (!SendSwUpdateFunction(TCP_ReqSWUpdateState, TCP_SWUpdateState))
        return QN3E_E_GENERAL;
    m_updateJob.WriteJobResult(command);
    return QN3E_OK;
}

int32_t CIOSession::SWUpdateCancel(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "SWUpdateCancel", "SwUpdate,SwUpdateInProgress", 0ms))
        return error;
    Request("ReqSWUpdateCancel", Build(TCP_ReqSWUpdateCancel));
    if (WaitForState("SwUpdateFinished", m_timeouts.updateCancel) != Wait::Reached)
    {
        m_status.Fail(QN3E_E_GENERAL, "Cancel not accepted");
        return QN3E_E_GENERAL;
    }
    m_updateJob.WriteJobResult(command);
    return QN3E_OK;
}

int32_t CIOSession::GetSWUpdateProtocol(CommandDocument& command)
{
    if (const int32_t error = BeginUpdateStep(command, "GetSWUpdateProtocol", "SwUpdate", m_timeouts.ready))
        return error;
    if (!SendSwUpdateFunction(TCP_ReqSWUpdateProtocol, TCP_SWUpdateProtocol))
        return QN3E_E_GENERAL;
    m_updateJob.WriteState(command, kStepsPath + "GetSWUpdateProtocol/RESULT");
    m_updateJob.SaveProtocolFile();
    return QN3E_OK;
}

} // namespace omvi::ctl
