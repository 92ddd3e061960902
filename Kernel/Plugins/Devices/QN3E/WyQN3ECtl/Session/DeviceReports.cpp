// What a device reports unasked: breaks, sensor changes, the start of a scan, and protocol errors.

#include "Session/DeviceBreak.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

const char* PluggedText(bool plugged)
{
    return plugged ? "plugged" : "unplugged";
}

} // namespace

void CIOSession::SmfAllstatesReqdevicebreak(const CQmNetData& raw)
{
    const DeviceBreak request{Decode(raw)};
    request.Log();
    if (request.reason != DeviceBreak::kAllSensorsLost)
        AcknowledgeDeviceBreak();

    switch (request.reason)
    {
    case DeviceBreak::kAllSensorsLost:
        OnSensorChange(kSensor1, true);
        OnSensorChange(kSensor2, true);
        break;
    case DeviceBreak::kExposureImpossible:
        BreakOff(QN3E_E_EXPOSURE_DENIED, "Exposure not possible. Termination recommended.");
        break;
    case DeviceBreak::kSensorUnplugged:
        OnSensorChange(request.deviceId, true);
        break;
    case DeviceBreak::kSensorPlugged:
        // The new sensor's calibration has to be checked, which the device only allows after a host break.
        if (const std::string state = m_machine.GetCurrentState(); state == "WfCalibTable" || state == "WfImageBegin")
            Send(Build(TCP_ReqHostBreak));
        OnSensorChange(request.deviceId, false);
        break;
    }
}

void CIOSession::SmfWfimagebeginReqdevicebreaknochange(const CQmNetData& raw)
{
    const DeviceBreak request{Decode(raw)};
    request.Log();
    AcknowledgeDeviceBreak();
    if (request.reason == DeviceBreak::kSensorUnplugged)
        OnSensorChange(request.deviceId, true);
}

void CIOSession::SmfWfimagebeginReqdevicebreakterminate(const CQmNetData& raw)
{
    const DeviceBreak request{Decode(raw)};
    request.Log();
    AcknowledgeDeviceBreak();
    if (request.reaction != DeviceBreak::kTerminate)
        Send(Build(TCP_ReqHostBreak));
    BreakOff(QN3E_E_CHILLOUT, "Device chillout. Termination recommended.");
}

StatusCode CIOSession::StatusAfterBreak() const
{
    return IsMode(Mode::Service) ? StatusCode::Ready : StatusCode::Finished;
}

void CIOSession::BreakOff(int32_t code, const char* message)
{
    m_status.Fail(code, message, StatusAfterBreak());
    WriteControlLog(Level::Warning, "%s", m_status.GetError().GetDetails().c_str());
}

void CIOSession::SmfAllstatesProgress(const CQmNetData& raw)
{
    constexpr uint16_t kScanning = 1;
    if (m_machine.GetCurrentState() == "Finished")
        return;
    try
    {
        const CQmNetData report = Decode(raw);
        Require(report, {"RecordingProgress"});
        if (Read<uint16_t>(report, "RecordingState") == kScanning)
            m_status.SetState(StatusCode::ScanInProgress);
    }
    catch (const CQmNetException&)
    {
        WriteControlLog(Level::Exception, "CIOSession::SmfAllstatesProgress caught exception");
    }
}

void CIOSession::SmfAllstatesStop(const CQmNetData&)
{
    WriteControlLog(Level::Information, "Stop");
}

void CIOSession::APIError(const CQmNetData& raw)
{
    constexpr uint16_t kEndSession = 2;
    try
    {
        const CQmNetData report = Decode(raw);
        const auto reaction = Read<uint16_t>(report, "RecommendedReaction");
        WriteControlLog(Level::Information,
                        "CIOSession::APIError: Channel:%d, ErrorType:%d, RecommendedReaction:%d, DataItemName:%s",
                        Read<uint16_t>(report, "Channel"), Read<uint16_t>(report, "ErrorType"), reaction,
                        Read<std::string>(report, "DataItemName").c_str());
        if (reaction != kEndSession)
            return;
        m_machine.ForceEndState();
        m_status.Fail(QN3E_E_GENERAL, "Unrecoverable Error", StatusCode::Finished);
    }
    catch (const CQmNetException&)
    {
        WriteControlLog(Level::Exception, "CIOSession:APIError");
    }
}

void CIOSession::OnSensorChange(uint16_t deviceId, bool removed)
{
    WriteControlLog(Level::Information, "Sensorchange. Sensor:%d removed:%i", deviceId, removed);
    CIOCalibData* slot = Slot(deviceId);
    if (!slot)
        return;
    m_result.SetResultParams("SessionState", {{deviceId == kSensor1 ? "Sensor1" : "Sensor2", PluggedText(!removed)}});
    if (!removed)
        slot->SetInstalled(false);
}

void CIOSession::ReportSensors()
{
    m_result.SetResultParams("SessionState", {{"Sensor1", PluggedText(m_slots[0].IsInstalled())},
                                              {"Sensor2", PluggedText(m_slots[1].IsInstalled())}});
    m_status.ReplaceState(StatusCode::FunctionInProgress,
                          IsMode(Mode::Rescue) ? StatusCode::ReadyForRescueImage : StatusCode::ReadyForXray);
}

} // namespace omvi::ctl
