// From the request for a take to the device's grant.

#include "Session/DeviceState.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{

int32_t CIOSession::StartExam(const CExamData& exam)
{
    if (!RequireReady())
        return QN3E_E_GENERAL;
    m_grantPending = true;
    BeginTake(exam);
    // Not for a state: a prompt exposure can take the machine to its end before this thread looks again.
    const bool granted = WaitFor([this] { return !m_grantPending; }, m_timeouts.grant) == Wait::Reached;
    m_grantPending = false;
    std::this_thread::sleep_for(m_timeouts.settle);
    return granted ? QN3E_OK : QN3E_E_GENERAL;
}

int32_t CIOSession::GetRescueImage(const CExamData& exam)
{
    if (!RequireReady())
        return QN3E_E_GENERAL;
    ClearResults();
    BeginTake(exam);
    if (WaitForState("ReadyForRescueImage", m_timeouts.grant) != Wait::Reached)
    {
        m_status.SetError(QN3E_E_GENERAL, "Not ready for rescueimage");
        return QN3E_E_GENERAL;
    }

    ReportSensors();
    const CLastImageDetails lastImage = m_lastImage.Get();
    WriteControlLog(Level::Information, "%s", lastImage.Describe().c_str());
    if (lastImage.imageKind == 0)
    {
        constexpr const char* kMessage = "No rescue image available at QN3E device";
        m_status.SetError(QN3E_E_NO_RESCUE_IMAGE, kMessage);
        WriteControlLog(Level::Error, "%s", kMessage);
        return QN3E_E_NO_RESCUE_IMAGE;
    }
    Request("ReqRescueImage", Build(TCP_ReqQN3RescueImg));
    return QN3E_OK;
}

void CIOSession::BeginTake(const CExamData& exam)
{
    m_status.SetState(StatusCode::FunctionInProgress);
    m_rescueReleased = false;
    m_exam.Set(exam);
    Request("ReqDeviceState", Build(TCP_ReqDeviceState));
}

void CIOSession::SmfWfdevicestateDevicestate(const CQmNetData& raw)
{
    const auto state = Read<uint16_t>(Decode(raw), "State");
    if (IsMode(Mode::Service))
    {
        if (state != kDeviceRemoteService)
            return m_status.Fail(QN3E_E_SERVICE_MODE, "Device is not in service state");
        if (WantsServiceImage())
            Send(Build(TCP_ReqGetQN3CalibIDTable));
        else
            RequestImage(TCP_ReqQN3ServiceImg);
    }
    else if (IsMode(Mode::Rescue))
    {
        if (state != kDeviceRescue)
        {
            m_status.Fail(QN3E_E_NO_RESCUE_IMAGE, "No rescue image available");
            return WriteControlLog(Level::Error, "DeviceState: No rescue image available");
        }
        Send(Build(TCP_ReqLastQN3ImgDetails));
    }
    else
    {
        if (state == kDeviceRescue)
            return m_status.Fail(QN3E_E_RESCUE_STATE, "Device is in rescue state");
        if (state != kDeviceReady && state != kDeviceReadyForRecording)
            return m_status.Fail(QN3E_E_DEVICE_NOT_READY, "Device not ready");
        Send(Build(TCP_ReqGetQN3CalibIDTable));
    }
    WriteControlLog(Level::Information, "DeviceState: %i\n", state);
}

void CIOSession::SmfWfcalibdataDisplayformat(const CQmNetData& raw)
{
    const std::optional<CExamData> exam = m_exam.Get();
    if (!exam)
        return;
    const auto answer = [&] {
        const DisplayFormat format{Decode(raw)};
        const std::vector<DisplayString> strings = DisplayStrings(format, *exam);
        if (!format.WantsBitmaps())
            return RequestImage(TCP_ReqQN3XRayImg);

        WriteControlLog(Level::Information, "CIOSession:: Display Screen ");
        CQmNetData request = Build(TCP_ReqSetDisplayBitmap);
        FillDisplayBitmaps(request, format, strings, m_displayFont.Get());
        Send(std::move(request));
    };
    Guard("CIOSession::SmfWfcalibdataDisplayformat", answer, "Exception in DisplayFormat");
    WriteControlLog(Level::Information, "Displayformat:  \n");
}

void CIOSession::SmfWfimageSetdisplaybmp(const CQmNetData&)
{
    RequestImage(TCP_ReqQN3XRayImg);
    WriteControlLog(Level::Information, "DisplayBMP: \n");
}

void CIOSession::RequestImage(uint16_t function)
{
    CQmNetData request = Build(function);
    m_exam.Get().value().SetXrayImageInfo(request);
    Send(std::move(request));
}

void CIOSession::OnImageGranted(const char* logText)
{
    WriteControlLog(Level::Information, "%s", logText);
    // The grant that follows a sensor change finds no request waiting.
    if (!m_grantPending)
        return;
    ReportSensors();
    m_grantPending = false;
}

void CIOSession::SmfWfimageImage(const CQmNetData&)
{
    OnImageGranted("SmfWfimageImage: \n");
}

void CIOSession::SmfWfserviceimageServiceimage(const CQmNetData&)
{
    OnImageGranted("SmfWfserviceimageServiceimage: \n");
}

void CIOSession::SmfWfrescueimageRescueimage(const CQmNetData&)
{
    WriteControlLog(Level::Information, "SmfWfrescueimageRescueimage received \n");
}

void CIOSession::SmfWfimageImagedenied(const CQmNetData&)
{
    m_status.Fail(QN3E_E_IMAGE_DENIED, "Xray image request has been denied by device.");
}

void CIOSession::SmfWfserviceimageServiceimagedenied(const CQmNetData&)
{
    m_status.Fail(QN3E_E_EXPOSURE_DENIED, "Xray service image request has been denied by device.");
}

void CIOSession::SmfWfrescueimageRescueimagedenied(const CQmNetData&)
{
    m_status.Fail(QN3E_E_IMAGE_DENIED, "Rescue image request has been denied by device.");
    WriteControlLog(Level::Information, "SmfWfrescueimageRescueimage: Rescue image request has been denied by device");
}

int32_t CIOSession::GetLastImageDetails()
{
    const auto ask = [this] { Send(Build(TCP_ReqLastQN3ImgDetails)); };
    return Guard("CIOSession::GetLastImageDetails", ask, "Exception", "GetLastImageDetails") ? QN3E_OK : QN3E_E_GENERAL;
}

void CIOSession::SmfWflastimgdetailsLastimgdetails(const CQmNetData& raw)
{
    CLastImageDetails details;
    details.Set(Decode(raw));
    m_result.SetResultParams("LastQN3ImageDetails", details.PatientParams());
    m_lastImage.Set(std::move(details));
}

} // namespace omvi::ctl
