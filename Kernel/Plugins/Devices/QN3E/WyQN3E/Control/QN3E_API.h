#pragma once

#include "Control/Records.h"
#include "Control/Response.h"

#include <vector>

namespace omvi
{

class CDeviceManager;

inline constexpr char kCommandPort[] = "12837";
inline constexpr char kServiceMode[] = "SERVICE";

/// The plug-in's way to the device control library: one job with one device. It ends its connection, and a software
/// update that it has started, at the latest when it is destroyed. Failures are logged here and shown by the caller.
class CQN3E_API
{
public:
    /// The registry tells the addresses of device ids.
    explicit CQN3E_API(const CDeviceManager& devices) : m_devices{devices} {}
    CQN3E_API(const CQN3E_API&) = delete;
    ~CQN3E_API();

    // The connection

    HRESULT Connect(const std::string& deviceId);
    HRESULT ConnectRescue(const std::string& deviceId);
    HRESULT ConnectService(const std::string& deviceId);
    HRESULT ConnectSWUpdate(const std::string& deviceId);
    /// S_FALSE when it is connected in that mode already.
    HRESULT SendConnect(const std::string& address, const std::string& mode);
    /// Listens for devices that ask for their first configuration.
    HRESULT ConnectUDP();
    HRESULT Disconnect();

    // The status port, which needs no connection

    /// `IsDeviceReady` and `IsDeviceInRescue` then tell the state. Without an address, the registry gives it.
    HRESULT StatusportGetDeviceState(const std::string& deviceId, const std::string& address = {});
    bool IsDeviceReady() const { return IsDeviceState("Ready"); }
    bool IsDeviceInRescue() const { return IsDeviceState("Rescue"); }
    /// What was read before a failure stays in `image`.
    HRESULT StatusportGetLastImageDetails(const std::string& deviceId, HeldImage& image);
    std::optional<NetworkInfo> StatusportGetNetworkInfoExtended(const std::string& deviceId);

    // The session's last answer or status

    HRESULT GetStatus();
    bool HasError() const { return m_response.HasError(); }
    const CQN3EStatusNote& Error() const { return m_response.Error(); }
    const CQN3EStatusNote& Info() const { return m_response.Info(); }
    bool IsReadyForXray() const { return m_response.IsSubState("Ready for Xray"); }
    bool IsScanInProgress() const { return m_response.IsSubState("Scan in progress"); }
    bool IsImageInProgress() const { return m_response.IsSubState("Image in progress"); }
    bool IsFinished() const { return m_response.IsSubState("finished"); }
    const TakeProgress& GetTakeProgress() const { return m_takeProgress; }

    // Takes

    HRESULT SendExam(const ExamOrder& order);
    /// A test or service take.
    HRESULT SendScanData(const std::string& folder, int binning, TakeKind kind);
    HRESULT HostBreak();

    // Details and network

    /// The library writes the device's description into the folder.
    HRESULT GetDevCaps(const std::string& folder);
    HRESULT GetDevCapsExtended(const std::string& folder);
    /// Address and device type of the adapter with that hardware address; empty texts when the device has none such.
    std::optional<NetworkInfo> GetNetworkInfo(const std::string& mac);
    HRESULT SetNetworkName(const std::string& name);
    /// Returns the seconds that the device takes to adopt it.
    std::optional<int> SetNetworkConfig(const NetworkInfo& network, int timeout);
    HRESULT UDPSetNetworkConfig(const NetworkInfo& network, int timeout);
    HRESULT SaveNetworkConfig();
    /// The device that asks for a configuration, by the last status.
    std::optional<NetworkInfo> GetReqNetWorkConfig() const;

    // Software update. Whether the device has accepted a command is told by `HasError`.

    /// Fetches the offer; of its versions, the first with its components.
    HRESULT SWUpdateStart(const std::string& imageFile, const std::string& mode);
    /// "Auto" and "Version" fetch the versions anew, "Expert" the components. S_FALSE when the device refuses.
    HRESULT SWUpdateSetMode(const std::string& mode);
    HRESULT SWUpdateSelSWVersion(long versionId);
    HRESULT SWUpdateDeviceUpdate(long versionId, long componentId);
    HRESULT SWUpdateGetProtocol(const std::string& file);
    HRESULT SWUpdateCancel();
    const CSWUpdateMainVersions& GetVersions() const { return m_versions; }
    const CSWUpdateComponents& GetComponents() const { return m_components; }
    const UpdateProgress& GetUpdateProgress() const { return m_updateProgress; }
    bool IsSWUpdateJobDone() const;
    bool IsSWUpdateTerminated() const { return m_response.IsSubState("SwUpdate finished"); }

private:
    /// Succeeds when there is an answer, also one that carries an error.
    HRESULT ExecuteCommand(CDOMDocument2& command, CQN3EResponse& response);
    HRESULT ExecuteCommand(const std::string& command, CQN3EResponse& response);
    /// Turns the result of a session command into a failure, with that log line, when its answer carries an error.
    HRESULT FailOnError(HRESULT executed, const char* errorLog = nullptr) const;
    /// Both steps, for a template whose placeholders `values` fill.
    HRESULT Execute(std::string_view commandTemplate, std::vector<std::string> values, const char* errorLog = nullptr);
    std::string Handle() const { return std::to_string(m_sessionHandle); }

    HRESULT ConnectDevice(const std::string& deviceId, const std::string& mode);
    HRESULT OpenSession(const std::string& command, const std::string& mode);
    XMLResult AskStatusPort(std::string_view command, const std::string& address, std::string_view resultName);
    bool IsDeviceState(std::string_view state) const;
    bool ReadProgress();
    HRESULT SendNetworkConfig(std::string_view commandTemplate, const NetworkInfo& network, int timeout);

    HRESULT SendUpdateCommand(const char* operation, std::string_view element, std::vector<std::string> values);
    HRESULT SWUpdateGetSWVersionDetails(CSWUpdateMainVersion& version);
    HRESULT SWUpdateGetDeviceVersions(CSWUpdateComponent& component);
    HRESULT CheckUpdateAnswer(const char* operation, HRESULT sent) const;

    /// Ample for any answer. A command cannot be sent again with a larger buffer: it has run.
    static constexpr int32_t kBufferCapacity = 1 << 20;

    const CDeviceManager& m_devices;
    std::vector<char> m_buffer = std::vector<char>(kBufferCapacity + 1);
    std::optional<std::string> m_mode; ///< Of the connection; none while there is none.
    int m_sessionHandle = 0;
    CQN3EResponse m_response;
    CQN3EResponse m_statusPortResponse;
    std::string m_statusText;
    TakeProgress m_takeProgress;

    bool m_updateStarted = false;
    CSWUpdateMainVersions m_versions;
    CSWUpdateComponents m_components;
    UpdateProgress m_updateProgress;
};

} // namespace omvi
