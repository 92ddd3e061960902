#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kBootSendPort = 12838;
constexpr uint16_t kBootReceivePort = 12839;

} // namespace

CIOSession::CIOSession(const Timeouts& timeouts)
    : SessionBase{
          timeouts,
          {"Exception in CIOSession: %s - Details: %s.", "CIOSession::ThreadExceptionHandler() caught exception!"}}
{
    m_machine.AddEvents("ReqSingleFunction, ReqDeviceBreakNoChange, ReqDeviceBreakTerminate");
    m_machine.AddStates("WaitSingleFunction");
}

CIOSession::~CIOSession()
{
    EndAllThreads();
}

void CIOSession::Open(const ConnectionRecord& target, Mode mode)
{
    m_status.SetState(StatusCode::TryConnect);
    m_mode = mode;
    const auto open = [&] {
        m_displayFont = CreateDisplayFont();
        m_hostPaths = AskHostPaths();
        AddTransitions();
        m_machine.Start();
        if (IsMode(Mode::Normal) || IsMode(Mode::Rescue))
            StartWatchdog();
        if (IsMode(Mode::Udp))
            OpenUdp(target);
        else
            OpenTcp(target);
    };
    if (!Guard("CIOSession::Open", open, "Exception in CIOSession::Open"))
        EndAllThreads();
}

void CIOSession::StartWatchdog()
{
    const auto askAlive = [this] {
        try
        {
            Send(Build(TCP_ReqAlive));
        }
        catch (const CQmNetException&)
        {
            WriteControlLog(Level::Exception, "CIOSession::WatchDog() Exception caught on Write");
        }
    };
    const auto giveUp = [this] {
        constexpr const char* kMessage = "No reply from device";
        OnBreakdown(QN3E_E_NO_REPLY, kMessage);
        WriteControlLog(Level::Exception, "CIOSession::WatchDog() CQmNetException caught: %s (%i)", kMessage,
                        QN3E_E_NO_REPLY);
    };
    m_watchdog.Start(m_timeouts.alive, m_timeouts.noReply + milliseconds{CQmNetData::GetNetworkTimeout()},
                     {[this] { return m_machine.IsRunning(); }, askAlive, giveUp});
    WriteControlLog(Level::Information, "Network Watchdog startet");
}

void CIOSession::OpenUdp(const ConnectionRecord& target)
{
    if (target.receivePort == 0)
        m_net.OpenUdpBroadcast(kBootSendPort, kBootReceivePort);
    else
        m_net.OpenUdpBroadcast(target.port, target.receivePort);
    m_net.Run();
    m_machine.PostEvent("UDPStart");
    m_status.SetState(StatusCode::Ready);
}

void CIOSession::OpenTcp(const ConnectionRecord& target)
{
    if (WaitForState("Ready", ConnectTcp(target)) != Wait::Reached)
        return;
    const bool startsService = IsMode(Mode::Service) || IsMode(Mode::SwUpdate);
    if (startsService && WaitForState("Ready", Request("ReqServiceStart", Build(TCP_ReqServiceStart))) != Wait::Reached)
        return;
    m_status.ReplaceState(StatusCode::Connected, StatusCode::Ready);
}

void CIOSession::Close()
{
    if (IsMode(Mode::Service) && WaitForState("Ready,WfCalibTable", m_timeouts.ready) == Wait::Reached)
        Guard(
            "CIOSession::Close", [this] { StopService(); }, "Exception");
    else
        WriteControlLog(Level::Information, "End without ServiceStop");
    EndAllThreads();
    m_status.SetState(StatusCode::NotConnected);
}

void CIOSession::StopService()
{
    const milliseconds timeout = Request("ReqServiceEnd", Build(TCP_ReqServiceStop));
    if (WaitFor([this] { return m_machine.GetCurrentState() == "End"; }, timeout) != Wait::Reached)
        WriteControlLog(Level::Information, "Timeout at ServiceStop");
}

void CIOSession::OnBreakdown(int32_t code, const std::string& message)
{
    if (m_rescueReleased)
        FinishTake("Session broken off after the release, rescue finished");
    else
        m_status.Fail(code, message);
}

void CIOSession::EndAllThreads()
{
    EndThreads();
    m_watchdog.Stop();
}

int32_t CIOSession::ResetToReady()
{
    m_machine.PostEvent("ResetToReady");
    m_rescueReleased = false;
    std::this_thread::sleep_for(m_timeouts.settle);
    if (WaitForState("Ready", m_timeouts.ready) == Wait::Reached)
    {
        m_status.ResetError();
        m_status.SetState(StatusCode::Ready);
        return QN3E_OK;
    }
    m_machine.PostEvent("Terminate");
    m_status.Fail(QN3E_E_GENERAL, "Unrecoverable Error", StatusCode::Finished);
    return QN3E_E_GENERAL;
}

bool CIOSession::RequireReady()
{
    if (WaitForState("Ready", m_timeouts.ready) == Wait::Reached)
        return true;
    m_status.SetError(QN3E_E_GENERAL, "Not ready");
    return false;
}

void CIOSession::ClearResults()
{
    if (!m_updateJob.HasBegun())
        return m_result.Clear();
    m_updateJob.Reset();
    m_updateJob.InitResult(m_result);
}

} // namespace omvi::ctl
