#pragma once

#include "Control/QN3E_API.h"
#include "Take/TakeWindow.h"

namespace omvi
{

/// The course of one take with the device, up to the raw images on the disk. The results are S_OK when there are
/// images to import, `kCancelled`, or a failure. In every case the user has been told of any error, and the device is
/// disconnected afterwards.
class TakeSequence
{
public:
    TakeSequence(VerbContext& context, TakeWindow& window)
        : m_context{context}, m_window{window}, m_api{context.devices}
    {
    }

    /// A patient's X-ray; or, if the user agrees, the one that the device still holds.
    HRESULT DoExam(const CPatientData& patient);
    /// A test or service take.
    HRESULT ExecuteTakeConst(TakeKind kind, int binning);

    /// Where the raw images are.
    const std::string& DataContainer() const { return m_dataContainer; }

private:
    HRESULT CheckDevice();
    bool AgreeOnHeldImage(const CPatientData& patient);
    HRESULT PrepareDataContainer(const char* cancelLog);
    HRESULT FailWithDeviceError(const char* logLine);
    /// Passes on the result of a take that broke off, unless it has stored an image that the device may no longer have.
    HRESULT KeepOnlyCopy(HRESULT brokenOff);
    void ShowDeviceInformation();

    HRESULT WaitForImage(bool withoutExposure);
    HRESULT WaitUntilReadyForXRay();
    HRESULT WaitUntilScanInProgress();
    HRESULT WaitUntilFinished(bool withoutExposure);
    /// Reads the status, and ends the take when that fails or shows an error.
    HRESULT Poll(const char* wait, bool beforeExposure);
    /// The pause between two polls before the exposure, in which the user can cancel.
    HRESULT PauseOrCancel();
    bool IsExposed() const;
    bool IsReceivingDespiteError() const;
    void ShowSensors();

    HRESULT Fail(const char* logLine, UINT textId);
    void Disconnect(bool breakTake = false);

    VerbContext& m_context;
    TakeWindow& m_window;
    CQN3E_API m_api;
    std::string m_dataContainer;
};

} // namespace omvi
