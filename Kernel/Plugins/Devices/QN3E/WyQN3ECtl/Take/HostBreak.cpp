// The host calls a take off, which the device allows only until the exposure.

#include "Session/IOSession.h"

namespace omvi::ctl
{

int32_t CIOSession::HostBreak(uint16_t& state)
{
    state = 0;
    const StatusCode status = m_status.GetState();
    if (status == StatusCode::ScanInProgress || status == StatusCode::ImageInProgress)
        return QN3E_OK;

    const auto ask = [&] { state = AskForHostBreak(); };
    return Guard("CIOSession::HostBreak", ask, "Exception in Hostbreak") ? QN3E_OK : QN3E_E_GENERAL;
}

/// Returns the answer's `State`, or 0 without one.
uint16_t CIOSession::AskForHostBreak()
{
    const CQmNetData request = Build(TCP_ReqHostBreak);
    const AwaitedAnswer::Scope awaiting{m_hostBreakAnswer, TCP_HostBreak};
    m_machine.PostEvent("Shutdown");
    // The image may have begun this very moment. The machine has then stayed with it, so as not to miss a block.
    if (m_machine.IsRunning() && m_machine.GetCurrentState() != "WfHostbreak")
        return 0;

    Send(request);
    m_machine.WaitUntil([this] { return m_hostBreakAnswer.Function() != TCP_HostBreak || !m_machine.IsRunning(); },
                        ReplyTimeout(request));
    const std::optional<CQmNetData> answer = m_hostBreakAnswer.Take();
    return answer ? Read<uint16_t>(*answer, "State") : 0;
}

void CIOSession::SmfWfhostbreakHostbreak(const CQmNetData& raw)
{
    m_status.SetState(StatusAfterBreak());
    m_hostBreakAnswer.Deliver(TCP_HostBreak, Decode(raw));
    WriteControlLog(Level::Information, "Hostbreak: \n");
}

void CIOSession::SmfWfhostbreakHostbreakdenied(const CQmNetData& raw)
{
    m_hostBreakAnswer.Deliver(TCP_HostBreak, Decode(raw));
    WriteControlLog(Level::Information, "Hostbreakdenied: \n");
}

} // namespace omvi::ctl
