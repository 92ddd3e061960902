#include "Session/StatusPortSession.h"

#include "Network/NetworkConfig.h"
#include "Session/DeviceBreak.h"
#include "Session/DeviceState.h"
#include "Take/LastImageDetails.h"

namespace omvi::ctl
{

CIOStatusPortSession::CIOStatusPortSession(const Timeouts& timeouts)
    : SessionBase{
          timeouts,
          {"Exception in CIOSession:%s Details: %s", "CIOStatusPortSession::ThreadExceptionHandler() caught exception"}}
{
    using Self = CIOStatusPortSession;
    static const Row<Self> kRows[] = {
        {"Start", "ReqApiVersion", "WfApiVersion"},
        {"WfApiVersion", "ApiVersion", "Ready", &Self::SmfWfapiversionApiversion},
        {"Ready", "ReqServiceStart", "WfServiceStart"},
        {"WfServiceStart", "ServiceStart", "Ready"},
        {"WfServiceStart", "ServiceStartDenied", "Error", &Self::SmfWfservicestartServicestartdenied},
        {"Ready", "ReqServiceEnd", "End"},
        {"Ready", "ReqServiceFunction", "WfServiceFunction"},
        {"WfServiceFunction", "ServiceFunction", "Ready", &Self::SmfWfservicefunctionServicefunction},
        {"Ready", "ReqDeviceBreak", "Ready", &Self::StatusPortOnDeviceBreak},
        {"WfServiceEnd", "ReqDeviceBreak", "_samestate"},
        {"_allstates", "Terminate", "End"},
    };
    AddRows<Self>(kRows);
}

CIOStatusPortSession::~CIOStatusPortSession()
{
    EndThreads();
}

void CIOStatusPortSession::Open(const ConnectionRecord& target)
{
    m_status.SetState(StatusCode::TryConnect);
    const auto open = [&] {
        m_machine.Start();
        WaitForState("Ready", ConnectTcp(target));
    };
    if (!Guard("CIOStatusPortSession::Open", open, "Exception in CIOStatusPortSession::Open"))
        EndThreads();
}

void CIOStatusPortSession::Close()
{
    m_machine.PostEvent("ReqServiceEnd");
    EndThreads();
    m_status.SetState(StatusCode::NotConnected);
}

int32_t CIOStatusPortSession::GetDeviceState()
{
    WriteControlLog(Level::Information, "GetDeviceState...");
    return LogExceptions("Exception in GetDeviceState", [this] {
        const auto answer = SendServiceRequest(TCP_ReqDeviceState, TCP_DeviceState);
        if (!answer)
            return QN3E_E_GENERAL;
        m_result.SetResultParams("GetDeviceState",
                                 {{"devicestate", DeviceStateText(Read<uint16_t>(*answer, "State"))}});
        return QN3E_OK;
    });
}

int32_t CIOStatusPortSession::GetNetworkInfo()
{
    return AskNetworkInfo("GetNetworkInfo", TCP_ReqNetWorkInfo, TCP_NetWorkInfo);
}

int32_t CIOStatusPortSession::GetNetworkInfoExtended()
{
    return AskNetworkInfo("GetNetworkInfoExtended", TCP_ReqNetWorkInfoExtended, TCP_NetWorkInfoExtended);
}

int32_t CIOStatusPortSession::AskNetworkInfo(const std::string& name, uint16_t function, uint16_t answerFunction)
{
    return LogExceptions("Exception in " + name, [&] {
        const auto answer = SendServiceRequest(function, answerFunction);
        if (!answer)
            return QN3E_E_GENERAL;
        const CNetworkConfig config = CNetworkConfig::FromNetworkInfo(*answer);
        Params params = config.ToParams();
        if (answerFunction == TCP_NetWorkInfoExtended)
            params.emplace_back("bootmode", std::to_string(Read<uint16_t>(*answer, "BootMode")));
        if (config.deviceType == kXrayComponentType)
            m_result.SetResultParams(name, params);
        return QN3E_OK;
    });
}

int32_t CIOStatusPortSession::GetLastImageDetails()
{
    int32_t result = QN3E_E_GENERAL;
    const auto ask = [&] {
        const auto answer = SendServiceRequest(TCP_ReqLastQN3ImgDetails, TCP_LastQN3ImgDetails);
        if (!answer)
            return;
        CLastImageDetails details;
        details.Set(*answer);
        m_result.SetResultParams("GetLastImageDetails", details.PatientParams());
        m_result.SetResultParams("GetLastImageDetails", details.RecordingParams());
        result = QN3E_OK;
    };
    Guard("CIOSession::GetLastImageDetails", ask, "Exception", "GetLastImageDetails");
    return result;
}

std::optional<CQmNetData> CIOStatusPortSession::SendServiceRequest(uint16_t function, uint16_t answerFunction)
{
    return SendServiceFunction(Build(function), answerFunction, m_timeouts.statusPortAnswer);
}

void CIOStatusPortSession::StatusPortReceive(const CQmNetData& raw)
{
    static constexpr EventRule kRules[] = {
        {TCP_DeviceState, "DeviceState"},
        {TCP_Info, "Info"},
        {TCP_ServiceStart, "ServiceStart", "ServiceStartDenied"},
        {TCP_ServiceStop, "ServiceEnd"},
        {TCP_APIVersion, "ApiVersion"},
        {TCP_NetAPIErrorDetected, "ApiError"},
        {TCP_ReqDeviceBreak, "ReqDeviceBreak"},
    };

    if (const uint16_t awaited = m_awaited.Function(); awaited != TCP_NoFunction)
    {
        if (raw.header.functionId == awaited)
            return m_machine.PostEvent("ServiceFunction", &raw);
        WriteControlLog(Level::Detail, "QN3ECTL: unhandled Event: Service func. no. %i", raw.header.functionId);
    }
    PostByRules(kRules, raw);
}

void CIOStatusPortSession::StatusPortOnDeviceBreak(const CQmNetData& raw)
{
    DeviceBreak{Decode(raw)}.Log();
    AcknowledgeDeviceBreak();
}

} // namespace omvi::ctl
