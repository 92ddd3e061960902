// What a device asks and reports during a software update.

#include "Session/IOSession.h"

namespace omvi::ctl
{

void CIOSession::SmfWfswupdateReqimagesource(const CQmNetData& raw)
{
    if (CQmNetData answer = Build(TCP_SWUpdateImgSrc); m_updateJob.OfferImageSource(Decode(raw), answer))
        Send(std::move(answer));
    WriteControlLog(Level::Information, "SWUpdate: -> TCP_ReqSWUpdateImgSrc\n");
}

void CIOSession::SmfWfswupdateSwupdatestart(const CQmNetData& raw)
{
    m_updateJob.FromStateAnswer(Decode(raw));
    WriteControlLog(Level::Information, "SWUpdate: -> TCP_SWUpdate\n");
}

void CIOSession::SmfWfswupdateSwupdatestartdenied(const CQmNetData& raw)
{
    m_updateJob.StateFromAnswer(Decode(raw));
    m_status.Fail(QN3E_E_UPDATE_DENIED, "Device has swupdate denied.");
    WriteControlLog(Level::Information, "SWUpdate: -> TCP_SWUpdate denied\n");
}

void CIOSession::SmfWfswupdatefunctionSwupdatefunction(const CQmNetData& raw)
{
    SmfWfservicefunctionServicefunction(raw);
    WriteControlLog(Level::Information, "SWUpdate: -> SwUpdateFunction\n");
}

void CIOSession::SmfSwupdateReqswupdatemode(const CQmNetData& raw)
{
    if (CQmNetData answer = Build(TCP_SWUpdateMode); m_updateJob.OfferUpdateMode(Decode(raw), answer))
        Send(std::move(answer));
}

void CIOSession::SmfSwupdateReqselectswversion(const CQmNetData& raw)
{
    m_updateJob.TakeSelectVersionList(Decode(raw), m_result);
    WriteControlLog(Level::Information, "SWUpdate(SmfSwupdateReqselectswversion): ->TCP_ReqSWUpdateSelSWVersion\n");
}

void CIOSession::SmfSwupdateReqdeviceswupdate(const CQmNetData& raw)
{
    m_updateJob.TakeDeviceUpdateList(Decode(raw), m_result);
    WriteControlLog(Level::Information, "SWUpdate: ->TCP_ReqSWUpdateRZUpdate");
}

/// An unasked `TCP_SWUpdateRZVersions` raises the same events and is read like a state report.
uint16_t CIOSession::ReportUpdateProgress(const CQmNetData& raw, const char* logSuffix)
{
    const uint16_t jobState = m_updateJob.WriteProgress(m_templates.Decode(raw, TCP_SWUpdateState), m_result);
    WriteControlLog(Level::Information, "SWUpdate: ->TCP_SWUpdateState%s\n", logSuffix);
    return jobState;
}

void CIOSession::SmfSwupdateinprogressSwupdatestate(const CQmNetData& raw)
{
    if (ReportUpdateProgress(raw, " (InProgress)") == kJobDone)
        m_status.SetState(StatusCode::SwUpdate);
}

void CIOSession::SmfSwupdateinprogressSwupdatedone(const CQmNetData& raw)
{
    if (ReportUpdateProgress(raw, "") == kJobDone)
        m_status.SetState(StatusCode::SwUpdate);
}

void CIOSession::SmfAllstatesSwupdatestate(const CQmNetData& raw)
{
    ReportUpdateProgress(raw, " (AllStates)");
}

void CIOSession::SmfAllstatesReqimageread(const CQmNetData& raw)
{
    if (CQmNetData answer = Build(TCP_SWUpdateImageRead); m_updateJob.ServeImageBlock(Decode(raw), answer))
        Send(std::move(answer));
    WriteControlLog(Level::Information, "SWUpdate: ->TCP_ReqSWUpdateImageRead\n");
}

void CIOSession::SmfAllstatesSwupdatecancel(const CQmNetData& raw)
{
    const CQmNetData report = Decode(raw);
    ClearResults();
    m_updateJob.WriteTermination(report, m_result);
    m_status.SetState(StatusCode::SwUpdateFinished);
    WriteControlLog(Level::Information, "SWUpdate: ->TCP_SWUpdateCancel\n");
}

void CIOSession::SmfAllstatesSwupdateterminated(const CQmNetData& raw)
{
    LogExceptions("CIOSession::SmfAllstatesSwupdateterminated caught exception", [&] {
        m_updateJob.WriteTermination(Decode(raw), m_result);
        m_status.SetState(StatusCode::SwUpdateFinished);
        return QN3E_OK;
    });
    WriteControlLog(Level::Information, "SWUpdate: ->TCP_SWUpdateTerminated\n");
}

} // namespace omvi::ctl
