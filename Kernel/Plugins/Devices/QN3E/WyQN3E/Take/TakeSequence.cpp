#include "Take/TakeSequence.h"

#include "Control/DeviceErrorText.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"
#include "Take/DataContainers.h"
#include "Take/HeldImage.h"
#include "Take/ImageDescription.h"

#include "Common/Plugin/ToothDisplay.h"
#include "Platform/MessageLoop.h"
#include "Platform/Text.h"

#include "WyQN3ECtl.h"

namespace omvi
{
namespace
{

constexpr DWORD kPollPauseMs = 100;
constexpr DWORD kRefusedServicePauseMs = 1000;
constexpr DWORD kChillOutBeepHz = 800;
constexpr DWORD kChillOutBeepMs = 1000;

} // namespace

HRESULT TakeSequence::DoExam(const CPatientData& patient)
{
    const CLastParams& request = m_context.request;
    const Settings& settings = m_context.settings;

    if (const HRESULT checked = CheckDevice(); checked != S_OK)
        return checked;
    const bool rescue = m_api.IsDeviceInRescue();
    if (rescue && !AgreeOnHeldImage(patient))
    {
        LogInformation("Rescue image cancelled by user");
        return kCancelled;
    }
    if (FAILED(rescue ? m_api.ConnectRescue(request.deviceId) : m_api.Connect(request.deviceId)))
        return Fail(rescue ? "Rescue connection failed" : "Connection failed", IDS_NO_CONNECTION);
    if (const HRESULT prepared = PrepareDataContainer("Take has been cancelled"); prepared != S_OK)
        return prepared;

    const ExamOrder order{.folder = m_dataContainer,
                          .patient = patient,
                          .patientDisplayPattern = settings.patientDisplayPattern,
                          .displayRegion = GetTakeTypeDisplay(settings.vantiroFolder, request.region, request.takeType),
                          .takeType = request.takeType,
                          .orientation = request.orientation,
                          .binning = settings.hardwareBinning,
                          .rescue = rescue};
    if (FAILED(m_api.SendExam(order)) && !IsReceivingDespiteError())
        return KeepOnlyCopy(FailWithDeviceError("DoExam() call returns failure"));
    LogInformation("Exam command has been successfully executed.");

    if (const HRESULT waited = WaitForImage(rescue); waited != S_OK)
        return KeepOnlyCopy(waited);
    ShowDeviceInformation();
    Disconnect();
    return S_OK;
}

HRESULT TakeSequence::ExecuteTakeConst(TakeKind kind, int binning)
{
    m_window.SetStatusText(IDS_CONNECTING);
    if (FAILED(m_api.ConnectService(m_context.request.deviceId)))
        return Fail("ExecuteTakeConst() ConnectService call failed", IDS_NO_CONNECTION);
    m_window.EnableCancelButton(true);
    if (const HRESULT prepared = PrepareDataContainer("Service Take has been cancelled"); prepared != S_OK)
        return prepared;

    if (FAILED(m_api.SendScanData(m_dataContainer, binning, kind)) && !IsReceivingDespiteError())
    {
        Sleep(kRefusedServicePauseMs);
        return KeepOnlyCopy(FailWithDeviceError("Service function returned failure"));
    }
    LogInformation("Service command has been successfully executed.");

    if (const HRESULT waited = WaitForImage(IsWithoutRadiation(kind)); waited != S_OK)
        return KeepOnlyCopy(waited);
    Disconnect();
    return S_OK;
}

HRESULT TakeSequence::CheckDevice()
{
    const std::string& deviceId = m_context.request.deviceId;
    if (!m_context.devices.GetModalityMAC(deviceId))
        return Fail("Couldn't find MAC address of device. Maybe ZeroConf is not available.", IDS_INTERNAL_ERROR);
    m_window.SetStatusText(IDS_CONNECTING);
    if (FAILED(m_api.StatusportGetDeviceState(deviceId)))
        return Fail("Couldn't get device state from device statusport", IDS_NO_CONNECTION);
    m_window.EnableCancelButton(true);
    if (!m_api.IsDeviceReady() && !m_api.IsDeviceInRescue())
        return Fail("Device is busy with another station", IDS_DEVICE_BUSY);
    return S_OK;
}

bool TakeSequence::AgreeOnHeldImage(const CPatientData& patient)
{
    HeldImage held;
    if (FAILED(m_api.StatusportGetLastImageDetails(m_context.request.deviceId, held)))
        LogError("Couldn't get last image details (patient data) from device");
    const std::string station = held.station.empty() ? Text(IDS_UNKNOWN_STATION) : held.station;
    if (!Ask(m_window.Window(), Text(IDS_FETCH_HELD_IMAGE) + ' ' + station))
        return false;

    m_context.request.SetRegio(RegionOfHeldTooth(held.toothNumber, m_context.settings.vantiroFolder));
    m_window.UpdateTakeCaption();
    return !IsAnotherPatient(held.patient, patient) ||
           Ask(m_window.Window(), Substitute(Text(IDS_OTHER_PATIENT), {Describe(patient), Describe(held.patient)}));
}

HRESULT TakeSequence::PrepareDataContainer(const char* cancelLog)
{
    if (m_window.IsTakeCancelled())
    {
        Disconnect();
        LogInformation("%s", cancelLog);
        return kCancelled;
    }
    m_window.SetStatusText(IDS_INITIALIZING);
    const std::optional<std::string> folder = CreateDataContainer(m_context.settings.dataContainerRoot);
    if (!folder)
    {
        Disconnect();
        return m_window.Fail(IDS_NO_DATA_CONTAINER);
    }
    m_dataContainer = *folder;
    return S_OK;
}

HRESULT TakeSequence::FailWithDeviceError(const char* logLine)
{
    const int32_t code = m_api.Error().code;
    Disconnect();
    LogError("%s", logLine);
    return m_window.Fail(GetDeviceErrorText(code));
}

HRESULT TakeSequence::KeepOnlyCopy(HRESULT brokenOff)
{
    if (!HasStoredImage(m_dataContainer))
        return brokenOff;
    // A rescue take brings all images of the exposure, so it is the better way wherever the device offers it.
    if (SUCCEEDED(m_api.StatusportGetDeviceState(m_context.request.deviceId)) && m_api.IsDeviceInRescue())
        return brokenOff;
    LogWarning("The take broke off and the device offers no rescue image. Importing what is stored in '%s'.",
               m_dataContainer.c_str());
    return S_OK;
}

void TakeSequence::ShowDeviceInformation()
{
    m_api.GetStatus();
    const CQN3EStatusNote info = m_api.Info();
    if (info.code == 0)
        return;
    LogWarning("Image ready: GetStatus returned error '%s' (code: %0x08x)", info.message.c_str(), Hex(info.code));
    Texts().ShowPluginMessage(m_window.Window(), 0, GetDeviceErrorText(info.code), {}, MB_ICONINFORMATION);
}

// The waits have no time limit: the device control library turns a dead connection into an error.

HRESULT TakeSequence::WaitForImage(bool withoutExposure)
{
    if (!withoutExposure)
    {
        if (const HRESULT ready = WaitUntilReadyForXRay(); ready != S_OK)
            return ready;
        if (const HRESULT exposed = WaitUntilScanInProgress(); exposed != S_OK)
            return exposed;
    }
    return WaitUntilFinished(withoutExposure);
}

HRESULT TakeSequence::WaitUntilReadyForXRay()
{
    for (;;)
    {
        if (const HRESULT polled = Poll(__func__, true); polled != S_OK)
            return polled;
        ShowSensors();
        if (m_api.IsReadyForXray() || IsExposed())
            return S_OK;
        if (PauseOrCancel() == kCancelled)
            return kCancelled;
    }
}

HRESULT TakeSequence::WaitUntilScanInProgress()
{
    m_window.SetStatusText(IDS_WAITING_FOR_XRAY);
    m_window.SetBlinking(true);
    for (;;)
    {
        if (const HRESULT polled = Poll(__func__, true); polled != S_OK)
            return polled;
        ShowSensors();
        if (IsExposed())
        {
            m_window.PlayTakeSound(TakeSound::XRayDetected);
            return S_OK;
        }
        const bool hasSensor = m_api.GetTakeProgress().sensor1Plugged || m_api.GetTakeProgress().sensor2Plugged;
        m_window.SetBlinking(hasSensor);
        m_window.SetStatusText(hasSensor ? IDS_WAITING_FOR_XRAY : IDS_NO_SENSOR);
        if (hasSensor)
            m_window.PlayTakeSound(TakeSound::ReadyForXRay);
        if (PauseOrCancel() == kCancelled)
            return kCancelled;
    }
}

HRESULT TakeSequence::WaitUntilFinished(bool withoutExposure)
{
    m_window.SetBlinking(false);
    m_window.EnableCancelButton(false);
    m_window.SetStatusText(withoutExposure ? IDS_IMAGE_DETECTED : IDS_XRAY_DETECTED);
    do
    {
        if (const HRESULT polled = Poll(__func__, false); polled != S_OK)
            return polled;
        if (!withoutExposure)
            ShowSensors();
        m_window.ShowProgress(m_api.GetTakeProgress().current, m_api.GetTakeProgress().maximum);
        PumpMessages(m_window.Window());
        Sleep(kPollPauseMs);
    } while (!m_api.IsFinished());
    return S_OK;
}

HRESULT TakeSequence::Poll(const char* wait, bool beforeExposure)
{
    if (FAILED(m_api.GetStatus()))
    {
        Disconnect();
        return Fail("Couldn't read XML answer for command GetStatus", IDS_INTERNAL_ERROR);
    }
    if (!m_api.HasError() || IsReceivingDespiteError())
        return S_OK;

    const CQN3EStatusNote error = m_api.Error();
    Disconnect();
    if (beforeExposure && error.code == QN3E_E_CHILLOUT)
    {
        Beep(kChillOutBeepHz, kChillOutBeepMs);
        LogInformation("%s() Received chillout from device during GetStatus", wait);
        return kCancelled;
    }
    LogError("%s() GetStatus returned error '%s' (code: %0x08x)", wait, error.message.c_str(), Hex(error.code));
    return m_window.Fail(GetDeviceErrorText(error.code));
}

HRESULT TakeSequence::PauseOrCancel()
{
    if (!m_window.IsTakeCancelled())
    {
        Sleep(kPollPauseMs);
        return S_OK;
    }
    // Serving the user can take long. A cancel that comes after the exposure is too late.
    if (SUCCEEDED(m_api.GetStatus()) && IsExposed())
        return S_OK;
    Disconnect(true);
    LogInformation("Take has been cancelled");
    return kCancelled;
}

/// After a prompt exposure, the first poll may already find the image under way or complete.
bool TakeSequence::IsExposed() const
{
    return m_api.IsScanInProgress() || m_api.IsImageInProgress() || m_api.IsFinished();
}

/// After one sensor's image has been refused the library goes on to receive the other's. The error stays in the status,
/// and is shown when the transfer has ended.
bool TakeSequence::IsReceivingDespiteError() const
{
    return m_api.Error().code == E_FAIL && IsExposed() && !m_api.IsFinished();
}

void TakeSequence::ShowSensors()
{
    m_window.ShowSensorStates(m_api.GetTakeProgress().sensor1Plugged, m_api.GetTakeProgress().sensor2Plugged);
}

HRESULT TakeSequence::Fail(const char* logLine, UINT textId)
{
    LogError("%s", logLine);
    return m_window.Fail(textId);
}

void TakeSequence::Disconnect(bool breakTake)
{
    m_window.SetBlinking(false);
    m_window.SetStatusText(IDS_DISCONNECTING);
    if (breakTake)
        m_api.HostBreak();
    m_api.Disconnect();
    m_window.SetStatusText(IDS_DISCONNECTED);
}

} // namespace omvi
