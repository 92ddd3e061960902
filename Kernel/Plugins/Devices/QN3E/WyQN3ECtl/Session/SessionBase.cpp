#include "Session/SessionBase.h"

#include "Base/Settings.h"
#include "Platform/Text.h"

namespace omvi::ctl
{
namespace
{

constexpr const char* kEvents =
    "Stop, Terminate, ResetToReady, Shutdown, ReqApiVersion, ApiVersion, ReqAlive, ReqServiceStart, ServiceStart, "
    "ServiceStartDenied, ReqFunction, FunctionDone, ReqDeviceState, DeviceState, NetWorkInfo, Info, CalibTable, "
    "CalibData, CalibDataEnd, DisplayFormat, SetDisplayBmp, Image, ImageDenied, ServiceImage, ServiceImageDenied, "
    "ImageBegin, ImageBlock, ImageEnd, PartImageBegin, PartImageEnd, ReleaseImage, LastImgDetails, Hostbreak, "
    "HostbreakDenied, Progress, ReqServiceFunction, ServiceFunction, ReqGetCalibData, ReqGetCalibTable, "
    "ReqDeviceBreak, ReqSWUpdateStart, SWUpdateStartDenied, ReqImageSource, SWUpdateStart, ReqSWUpdateMode, "
    "ReqSelectSWVersion, SWVersionDetails, DeviceVersions, SWUpdateProtocol, ReqDeviceSWUpdate, SWUpdateState, "
    "SWUpdateDone, SWUpdateTerminated, ReqImageRead, ReqSWUpdateCancel, SWUpdateCancel, ReqSwUpdateFunction, "
    "SwUpdateFunction, DeviceSWUpdate, SelectSWVersion, ReqServiceEnd, ServiceEnd, ReqRescueImage, RescueImage, "
    "RescueImageDenied, UDPStart, DeviceRescueState, ReqNetWorkConfig, ApiError";

constexpr const char* kStates =
    "Start, End, Finished, Ready, Idle, Error, WfApiVersion, WfFunctionDone, WfFunction, WfServiceStart, "
    "WfDeviceState, WfLastImgDetails, WfInfo, WfCalibTable, WfCalibData, WfSingleCalibData, WfDisplayFormat, WfImage, "
    "WfServiceImage, WfSwUpdate, SwUpdate, SwUpdateInProgress, SwUpdateFinished, WfSwUpdateCancel, "
    "WfSwUpdateFunction, ReadyForRescueImage, WfRescueImage, WfImageBegin, WfImageBlock, WfReleaseImage, "
    "WfHostbreak, WfServiceFunction, WfServiceEnd";

constexpr size_t kMaxRequestMessage = 99;
constexpr size_t kMaxThreadMessage = 249;

CQmNetException AsNetException(std::exception_ptr thrown)
{
    try
    {
        std::rethrow_exception(thrown);
    }
    catch (const CQmNetException& exception)
    {
        return exception;
    }
    catch (...)
    {
        return CQmNetException{"Unknown Error"};
    }
}

} // namespace

void SetError(CWyIOCtlStatus& status, const CQmNetException& exception)
{
    status.Fail(exception.GetErrorCode(), exception.GetError().substr(0, kMaxRequestMessage));
}

SessionBase::SessionBase(const Timeouts& timeouts, ThreadLogTexts logTexts)
    : m_timeouts{timeouts}, m_templates{ProgramPaths().folder}, m_machine{[this](std::exception_ptr thrown) {
          ReportThreadException(thrown);
      }},
      m_net{[this](CQmNetSession*, CQmNetData& raw) { OnReceive(raw); }}, m_logTexts{logTexts}
{
    m_net.SetUserData(this);
    CQmNetThreadCaller::Instance(&ThreadExceptionHandler);
    m_machine.AddEvents(kEvents);
    m_machine.AddStates(kStates);
    m_machine.SetStartEnd("Start", "End");
}

milliseconds SessionBase::ConnectTcp(const ConnectionRecord& target)
{
    m_net.Open(target.address, target.port);
    m_net.Run();
    m_status.ReplaceState(StatusCode::TryConnect, StatusCode::Connected);
    return Request("ReqApiVersion", Build(TCP_ReqAPIVersion));
}

void SessionBase::EndThreads()
{
    // The connection first: that frees a handler which is stuck sending to a dead device.
    m_net.Close();
    m_machine.Stop();
}

milliseconds SessionBase::Request(const char* event, CQmNetData request)
{
    m_machine.PostEvent(event);
    m_net.Write(&request);
    return ReplyTimeout(request);
}

std::optional<CQmNetData> SessionBase::SendServiceFunction(CQmNetData request, uint16_t answerFunction,
                                                           milliseconds timeout)
{
    request.CheckSendable(); // Or the machine would be left waiting for the answer to a request that never went out.
    const AwaitedAnswer::Scope awaiting{m_awaited, answerFunction};
    const StatusCode before = m_status.SetState(StatusCode::FunctionInProgress);
    WaitForState("Ready", m_timeouts.previousFunction);
    Request("ReqServiceFunction", std::move(request));
    if (WaitForState("Ready", timeout) != Wait::Reached)
        return std::nullopt;
    m_status.ReplaceState(StatusCode::FunctionInProgress, before);
    return m_awaited.Take().value_or(CQmNetData{});
}

void SessionBase::PostByRules(std::span<const EventRule> rules, const CQmNetData& raw)
{
    const uint16_t function = raw.header.functionId;
    const auto rule = std::ranges::find(rules, function, &EventRule::function);
    if (rule == rules.end())
        return WriteControlLog(Level::Detail, "QN3ECTL: unhandled Event: Func. no. %i", function);
    if (!rule->otherEvent)
        return m_machine.PostEvent(rule->event, &raw);

    const std::optional<uint16_t> state = GetStateWord(raw);
    if (!state)
        return WriteControlLog(Level::Warning, "Dropped %s: it has no state word.",
                               CQmNetData::GetFunctionByID(function));
    m_machine.PostEvent(state == rule->state ? rule->event : rule->otherEvent, &raw);
}

SessionBase::Wait SessionBase::WaitForState(std::string_view states, milliseconds timeout)
{
    const std::vector<std::string> names = Split(states, ',');
    const auto reached = [&] {
        return m_machine.IsRunning() && std::ranges::find(names, m_machine.GetCurrentState()) != names.end();
    };
    return WaitFor(reached, timeout);
}

SessionBase::Wait SessionBase::WaitFor(const std::function<bool()>& reached, milliseconds timeout)
{
    Wait outcome = Wait::Timeout;
    const auto decided = [&] {
        // Looked at first, so that a machine which reaches the goal and then ends or fails has still reached it.
        const bool running = m_machine.IsRunning();
        const bool failed = m_machine.GetCurrentState() == "Error" || m_status.GetErrorCode() != 0;
        outcome = reached() ? Wait::Reached : !running ? Wait::MachineDown : failed ? Wait::Error : Wait::Timeout;
        return outcome != Wait::Timeout;
    };
    m_machine.WaitUntil(decided, timeout);

    if (outcome == Wait::Timeout)
        m_status.Fail(QN3E_E_TIMEOUT, "Timeout", StatusCode::Timeout);
    else if (outcome == Wait::MachineDown && m_status.GetErrorCode() == 0)
        m_status.Fail(QN3E_E_GENERAL, "Statemachine down");
    else if (outcome == Wait::MachineDown) // The error that stopped the machine says more.
        m_status.SetState(StatusCode::Error);
    return outcome;
}

bool SessionBase::Guard(const char* operation, const std::function<void()>& step, const char* otherError,
                        const char* otherLog)
{
    try
    {
        step();
        return true;
    }
    catch (const CQmNetException& exception)
    {
        SetError(m_status, exception);
        WriteControlLog(Level::Exception, "%s, %i %s", operation, exception.GetErrorCode(), exception.what());
    }
    catch (...)
    {
        m_status.Fail(QN3E_E_GENERAL, otherError);
        WriteControlLog(Level::Exception, "%s", otherLog ? otherLog : otherError);
    }
    return false;
}

int32_t SessionBase::LogExceptions(const std::string& logText, const std::function<int32_t()>& request)
{
    try
    {
        return request();
    }
    catch (...)
    {
        WriteControlLog(Level::Exception, "%s", logText.c_str());
        return QN3E_E_GENERAL;
    }
}

void SessionBase::SmfWfapiversionApiversion(const CQmNetData& raw)
{
    m_templates.AdoptDeviceVersion(raw.header.version, raw.header.revision);
    WriteControlLog(Level::Information, "APIVersion: \n");
}

void SessionBase::SmfWfservicestartServicestartdenied(const CQmNetData&)
{
    m_status.Fail(QN3E_E_SERVICE_MODE, "Device has service mode denied.");
}

void SessionBase::SmfWfservicefunctionServicefunction(const CQmNetData& raw)
{
    m_awaited.Deliver(raw.header.functionId, Decode(raw));
}

void SessionBase::AcknowledgeDeviceBreak()
{
    CQmNetData answer = Build(TCP_DeviceBreak);
    answer["State"].SetData(kGranted);
    Send(std::move(answer));
}

void SessionBase::ThreadExceptionHandler(const ParamInfo& thread, const CQmNetException& exception)
{
    if (thread.threadId != CQmNetSession::kReaderThreadId && thread.threadId != CQmNetSession::kReceiveThreadId)
        return;
    if (auto* owner = static_cast<SessionBase*>(static_cast<CQmNetSession*>(thread.parameter)->GetUserData()))
    {
        // Ending the machine first would let a waiting request report "Statemachine down" in place of the cause.
        owner->ReportThreadException(std::make_exception_ptr(exception));
        owner->m_machine.PostEvent("Terminate");
        // A handler that was still running may have set another state.
        if (owner->m_status.GetErrorCode() != 0)
            owner->m_status.SetState(StatusCode::Error);
    }
}

void SessionBase::ReportThreadException(std::exception_ptr thrown) noexcept
{
    try
    {
        const CQmNetException exception = AsNetException(thrown);
        const std::string message =
            exception.GetError().empty() ? "Exception" : exception.GetError().substr(0, kMaxThreadMessage);
        OnBreakdown(exception.GetErrorCode(), message);
        const std::string line = Substitute(m_logTexts.exception, {message, m_status.GetError().GetDetails()});
        WriteControlLog(Level::Exception, "%s", line.c_str());
    }
    catch (...)
    {
        WriteControlLog(Level::Exception, "%s", m_logTexts.handlerFailed);
    }
}

} // namespace omvi::ctl
