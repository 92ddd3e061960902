// The device session's side of the receive thread: which event a packet raises.

#include "Session/DeviceBreak.h"
#include "Session/DeviceState.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

bool IsExpectedDeviceState(std::optional<uint16_t> state)
{
    return state == kDeviceReady || state == kDeviceReadyForRecording || state == kDeviceRescue ||
           state == kDeviceRemoteService;
}

} // namespace

void CIOSession::OnReceive(CQmNetData& raw)
{
    static constexpr EventRule kRules[] = {
        {TCP_XRayImgBlock, "ImageBlock"},
        {TCP_ProgressBar, "Progress"},
        {TCP_HostBreak, "Hostbreak", "HostbreakDenied"},
        {TCP_ReleaseImg, "ReleaseImage"},
        {TCP_QN3XRayImg, "Image", "ImageDenied"},
        {TCP_QN3XRayImgBegin, "ImageBegin"},
        {TCP_QN3XRayImgEnd, "ImageEnd"},
        {TCP_QN3XRayPartImgBegin, "PartImageBegin"},
        {TCP_QN3XRayPartImgEnd, "PartImageEnd"},
        {TCP_QN3RescueImg, "RescueImage", "RescueImageDenied"},
        {TCP_DeviceState, "DeviceState"},
        {TCP_Info, "Info"},
        {TCP_ServiceStart, "ServiceStart", "ServiceStartDenied"},
        {TCP_ServiceStop, "ServiceEnd"},
        {TCP_APIVersion, "ApiVersion"},
        {TCP_SWUpdate, "SWUpdateStart"},
        {TCP_ReqSWUpdateImgSrc, "ReqImageSource"},
        {TCP_ReqSWUpdateMode, "ReqSWUpdateMode"},
        {TCP_ReqSWUpdateSelSWVersion, "ReqSelectSWVersion"},
        {TCP_SWUpdateSWVersionDetails, "ReqDeviceSWUpdate"},
        {TCP_ReqSWUpdateRZUpdate, "ReqDeviceSWUpdate"},
        {TCP_SWUpdateRZVersions, "SWUpdateDone", "SWUpdateState", kJobDone},
        {TCP_SWUpdateState, "SWUpdateDone", "SWUpdateState", kJobDone},
        {TCP_SWUpdateCancel, "SWUpdateCancel"},
        {TCP_SWUpdateTerminated, "SWUpdateTerminated"},
        {TCP_ReqSWUpdateImageRead, "ReqImageRead"},
        {TCP_SWUpdateProtocol, "SWUpdateProtocol"},
        {TCP_GetDisplayFormat, "DisplayFormat"},
        {TCP_SetDisplayBitmap, "SetDisplayBmp"},
        {TCP_NetAPIErrorDetected, "ApiError"},
        {TCP_LastQN3ImgDetails, "LastImgDetails"},
        {TCP_GetQN3CalibIDTable, "CalibTable"},
        {TCP_GetQN3CalibData, "CalibData"},
        {TCP_GetQN3CalibDataEnd, "CalibDataEnd"},
        {TCP_QN3ServiceImg, "ServiceImage", "ServiceImageDenied"},
    };

    m_watchdog.PacketReceived();
    if (IsMode(Mode::Udp))
        return ReceiveBroadcast(raw);
    if (ReceiveWhileAwaiting(raw))
        return;

    const uint16_t function = raw.header.functionId;
    const bool belongsToUpdate = function >= TCP_SWUpdate && function <= TCP_SWUpdateProtocol;
    const bool endsUpdate = function == TCP_SWUpdateCancel || function == TCP_SWUpdateTerminated;
    if (function == TCP_Alive || (belongsToUpdate && !m_updateJob.HasBegun()))
        return;
    if (function == TCP_DeviceState && !IsExpectedDeviceState(GetStateWord(raw)))
        WriteControlLog(Level::Warning, "Received TCP_DeviceState with unexpected state value.");
    else if (endsUpdate && m_machine.GetCurrentState() == "WfSwUpdate")
        m_machine.PostEvent("SWUpdateStartDenied", &raw);
    else if (function == TCP_ReqDeviceBreak)
        m_machine.PostEvent(GetDeviceBreakEvent(DeviceBreak{Decode(raw)}, IsReadyForTake()), &raw);
    else
        PostByRules(kRules, raw);
}

void CIOSession::ReceiveBroadcast(CQmNetData& raw)
{
    static constexpr EventRule kRules[] = {
        {UDP_ReqNetWorkConfig, "ReqNetWorkConfig"},
        {UDP_NetWorkInfo, "NetWorkInfo"},
        {UDP_DeviceState, "DeviceState"},
        {UDP_DeviceRescueState, "DeviceRescueState"},
    };
    const auto rule = std::ranges::find(kRules, raw.header.functionId, &EventRule::function);
    if (rule == std::end(kRules))
        return;
    DropIfUndecodable(raw, [&] {
        m_senderAddress = raw.GetPacketInfo().senderAddress;
        m_machine.PostEvent(rule->event, &raw);
    });
}

/// True when the packet is used up: while an answer is awaited, nearly nothing else counts.
bool CIOSession::ReceiveWhileAwaiting(const CQmNetData& raw)
{
    const uint16_t awaited = m_awaited.Function();
    const uint16_t function = raw.header.functionId;
    if (awaited == TCP_NoFunction || !(IsMode(Mode::Service) || IsMode(Mode::SwUpdate)))
        return false;
    // A running update would stall without its next block, and its end is reported only once.
    if (function == TCP_ReqSWUpdateImageRead || function == TCP_SWUpdateTerminated)
        return false;

    if (function == awaited)
        m_machine.PostEvent(IsMode(Mode::Service) ? "ServiceFunction" : "SwUpdateFunction", &raw);
    else
        WriteControlLog(Level::Detail, "QN3ECTL: unhandled Event: Service func. no. %i", function);
    return true;
}

bool CIOSession::IsReadyForTake() const
{
    const StatusCode state = m_status.GetState();
    return state == StatusCode::ReadyForXray || state == StatusCode::ReadyForRescueImage;
}

} // namespace omvi::ctl
