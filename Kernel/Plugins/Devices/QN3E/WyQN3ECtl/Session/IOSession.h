#pragma once

#include "Base/Guarded.h"
#include "Network/NetworkConfig.h"
#include "Session/SessionBase.h"
#include "Session/Watchdog.h"
#include "Take/CalibData.h"
#include "Take/DisplayText.h"
#include "Take/ExamData.h"
#include "Take/HostSensors.h"
#include "Take/IOImage.h"
#include "Take/LastImageDetails.h"
#include "Update/SWUpdateJob.h"

namespace omvi::ctl
{

enum class Mode
{
    Normal = 0,
    Service = 1,
    Rescue = 2,
    Udp = 4,
    SwUpdate = 5,
};

/// The one connection to a device's control port, or to all devices by UDP. Requests return 0 or an error code.
/// Each group of members below names the file that holds it; a handler is named after its first row in Tables.cpp.
class CIOSession final : public SessionBase
{
public:
    // Session/IOSession.cpp

    explicit CIOSession(const Timeouts& timeouts = {});
    ~CIOSession() override;

    /// Once for each session. It has succeeded when the status is Ready afterwards.
    void Open(const ConnectionRecord& target, Mode mode);
    void Close();
    bool IsMode(Mode mode) const { return m_mode == mode; }
    int32_t ResetToReady();

    /// Where images, calibration data and device files are written.
    void SetDataContainer(std::string folder) { m_dataContainer.Set(std::move(folder)); }
    void OnSensorsCommand(const CommandDocument& command) { m_hostSensors.Read(command); }

    // Take/Takes.cpp. A take request returns once the image is granted; the rest shows in the status.

    int32_t StartExam(const CExamData& exam);
    int32_t StartScan(const CExamData& exam) { return StartExam(exam); }
    int32_t GetRescueImage(const CExamData& exam);
    int32_t GetLastImageDetails();

    // Take/HostBreak.cpp

    /// `state` is `kGranted` when the device has called the take off.
    int32_t HostBreak(uint16_t& state);

    // Network/ConfigurationRequests.cpp

    int32_t GetDevCaps(bool extended);
    int32_t GetNetworkInfo();
    int32_t GetRTCTimeDate(CNetworkConfig& config);
    int32_t SetRTCTimeDate(CNetworkConfig& config);
    int32_t SetNetworkConfig(CNetworkConfig& config);
    int32_t SaveNetworkConfig(CNetworkConfig& config);
    int32_t SetNetworkName(CNetworkConfig& config);

    // Network/Broadcasts.cpp. The devices' answers gather in the result document afterwards.

    int32_t GetDeviceState();
    int32_t SetUDPNetworkConfig(const CNetworkConfig& config);

    // Update/UpdateRequests.cpp. Each reads its element of the command and writes its answer into it.

    int32_t SWUpdateStart(CommandDocument& command);
    int32_t SWUpdateMode(CommandDocument& command);
    int32_t SWUpdateSelSWVersion(CommandDocument& command);
    int32_t GetSWUpdateSWVersionDetails(CommandDocument& command);
    int32_t GetSWUpdateDeviceVersions(CommandDocument& command);
    int32_t SWUpdateDeviceUpdate(CommandDocument& command);
    int32_t GetSWUpdateState(CommandDocument& command);
    int32_t SWUpdateCancel(CommandDocument& command);
    int32_t GetSWUpdateProtocol(CommandDocument& command);

private:
    // Session/IOSession.cpp
    void StartWatchdog();
    void OpenUdp(const ConnectionRecord& target);
    void OpenTcp(const ConnectionRecord& target);
    void StopService();
    void OnBreakdown(int32_t code, const std::string& message) override;
    void EndAllThreads();
    bool RequireReady();
    void ClearResults();

    // Session/Tables.cpp
    void AddTransitions();

    // Session/Receive.cpp
    void OnReceive(CQmNetData& raw) override;
    void ReceiveBroadcast(CQmNetData& raw);
    bool ReceiveWhileAwaiting(const CQmNetData& raw);
    bool IsReadyForTake() const;

    // Session/DeviceReports.cpp
    void SmfAllstatesReqdevicebreak(const CQmNetData& raw);
    void SmfWfimagebeginReqdevicebreaknochange(const CQmNetData& raw);
    void SmfWfimagebeginReqdevicebreakterminate(const CQmNetData& raw);
    void SmfAllstatesProgress(const CQmNetData& raw);
    void SmfAllstatesStop(const CQmNetData& raw);
    void APIError(const CQmNetData& raw);
    void OnSensorChange(uint16_t deviceId, bool removed);
    void ReportSensors();
    StatusCode StatusAfterBreak() const;
    void BreakOff(int32_t code, const char* message);

    // Take/Takes.cpp
    void BeginTake(const CExamData& exam);
    void RequestImage(uint16_t function);
    void OnImageGranted(const char* logText);
    void SmfWfdevicestateDevicestate(const CQmNetData& raw);
    void SmfWfcalibdataDisplayformat(const CQmNetData& raw);
    void SmfWfimageSetdisplaybmp(const CQmNetData& raw);
    void SmfWfimageImage(const CQmNetData& raw);
    void SmfWfimageImagedenied(const CQmNetData& raw);
    void SmfWfserviceimageServiceimage(const CQmNetData& raw);
    void SmfWfserviceimageServiceimagedenied(const CQmNetData& raw);
    void SmfWflastimgdetailsLastimgdetails(const CQmNetData& raw);
    void SmfWfrescueimageRescueimage(const CQmNetData& raw);
    void SmfWfrescueimageRescueimagedenied(const CQmNetData& raw);

    // Take/HostBreak.cpp
    uint16_t AskForHostBreak();
    void SmfWfhostbreakHostbreak(const CQmNetData& raw);
    void SmfWfhostbreakHostbreakdenied(const CQmNetData& raw);

    // Take/ImageTransfer.cpp
    void SmfWfimagebeginImagebegin(const CQmNetData& raw);
    void SmfAllstatesImagebegin(const CQmNetData& raw);
    void SmfWfimageblockPartimagebegin(const CQmNetData& raw);
    void SmfWfimageblockImageblock(const CQmNetData& raw);
    void SmfWfimageblockPartimageend(const CQmNetData& raw);
    void SmfWfimageblockImageend(const CQmNetData& raw);
    void SmfWfreleaseimageReleaseimage(const CQmNetData& raw);
    void StoreUnendedPartImage();
    void StorePartImage();
    bool MustKeepImage() const;
    void ReportProgress(uint32_t percent);
    void ReportDamagedPartImage(const char* message);

    // Take/CalibrationCheck.cpp
    void SmfWfcalibtableCalibtable(const CQmNetData& raw);
    void SmfWfcalibtableHostbreak(const CQmNetData& raw);
    void SmfWfcalibdataCalibdata(const CQmNetData& raw);
    void SmfWfcalibdataCalibdataend(const CQmNetData& raw);
    const CIOCalibData* CheckCalibIds(const CQmNetData& table);
    void CheckCalibId(const CQmNetData& entry, CIOCalibData& slot, CInstalledSensors& installed);
    CIOCalibData* Slot(uint16_t deviceId);
    void RequestCalibData(const char* logPrefix, uint16_t deviceId);
    bool WantsServiceImage() const;
    void FailCalibration(int32_t code, const char* message);
    void FinishTake(const char* logText);

    // Network/ConfigurationRequests.cpp
    using AnswerReader = std::function<void(const CQmNetData& answer)>;
    int32_t Exchange(CQmNetData request, uint16_t answerFunction, const AnswerReader& read);
    void AddNetworkInfoResult(const char* result, const CNetworkConfig& config);

    // Network/Broadcasts.cpp
    static void DropIfUndecodable(const CQmNetData& raw, const std::function<void()>& handle);
    void SmfAllstatesDevicestate(const CQmNetData& raw);
    void SmfAllstatesDevicerescuestate(const CQmNetData& raw);
    void SmfAllstatesNetworkinfo(const CQmNetData& raw);
    void SmfAllstatesReqnetworkconfig(const CQmNetData& raw);

    // Update/UpdateRequests.cpp
    int32_t BeginUpdateStep(const CommandDocument& command, const char* element, const char* states,
                            milliseconds timeout);
    CQmNetData BuildFromJob(uint16_t function) const;
    bool WaitForVersionText();
    int32_t BeginInstallation(const char* event, uint16_t function);
    std::optional<CQmNetData> SendSwUpdateFunction(uint16_t function, uint16_t answerFunction);

    // Update/UpdateEvents.cpp
    uint16_t ReportUpdateProgress(const CQmNetData& raw, const char* logSuffix);
    void SmfWfswupdateReqimagesource(const CQmNetData& raw);
    void SmfWfswupdateSwupdatestart(const CQmNetData& raw);
    void SmfWfswupdateSwupdatestartdenied(const CQmNetData& raw);
    void SmfWfswupdatefunctionSwupdatefunction(const CQmNetData& raw);
    void SmfSwupdateReqswupdatemode(const CQmNetData& raw);
    void SmfSwupdateReqselectswversion(const CQmNetData& raw);
    void SmfSwupdateReqdeviceswupdate(const CQmNetData& raw);
    void SmfSwupdateinprogressSwupdatestate(const CQmNetData& raw);
    void SmfSwupdateinprogressSwupdatedone(const CQmNetData& raw);
    void SmfAllstatesSwupdatestate(const CQmNetData& raw);
    void SmfAllstatesReqimageread(const CQmNetData& raw);
    void SmfAllstatesSwupdatecancel(const CQmNetData& raw);
    void SmfAllstatesSwupdateterminated(const CQmNetData& raw);

    // Set by `Open`, before any other thread runs.
    Mode m_mode = Mode::Normal;
    HostPaths m_hostPaths;
    FontHandle m_displayFont;

    // The caller's alone.
    HostSensors m_hostSensors;

    // The handlers' alone.
    CIOImage m_image;
    bool m_partImageOpen = false; ///< Between a part image's header and its end.
    bool m_imageUnstored = false; ///< The device must then keep its copy.
    std::string m_senderAddress;  ///< Of the broadcast that is being handled.

    // Shared between the threads.
    Guarded<std::string> m_dataContainer;
    Guarded<std::optional<CExamData>> m_exam;
    Guarded<CLastImageDetails> m_lastImage;
    std::array<CIOCalibData, 2> m_slots;
    std::atomic<bool> m_grantPending = false;
    /// From the device's answer to the release of a rescued image to the end of the take. The data container holds the
    /// only copy, so what fails in the calibration check that follows must not keep the caller from reading it. A
    /// release that has gone out but is not answered proves nothing: what breaks off then is an error, and the caller
    /// asks the device whether it still holds the image.
    std::atomic<bool> m_rescueReleased = false;
    AwaitedAnswer m_hostBreakAnswer;
    CSWUpdateJob m_updateJob;
    Watchdog m_watchdog;
};

} // namespace omvi::ctl
