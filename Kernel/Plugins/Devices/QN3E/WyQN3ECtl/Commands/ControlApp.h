#pragma once

#include "Session/IOSession.h"
#include "Session/StatusPortSession.h"

namespace omvi::ctl
{

/// Runs commands against the one device session, and keeps the root of the status tree. The calling thread must have
/// initialised COM. A command's handler returns whether it succeeded; why not is told in the status.
class CWyQN3ECtlApp
{
public:
    explicit CWyQN3ECtlApp(const Timeouts& timeouts = {}) : m_timeouts{timeouts} {}

    /// The answer, which is the command extended by its status and results; nothing for a text that is not XML.
    std::optional<std::string> SendCommand(const std::string& text);
    std::string GetStatus();

private:
    // Commands/ControlApp.cpp
    bool RunGuarded(CommandDocument& command);
    bool Walk(CommandDocument& command);
    bool OnConnect(CommandDocument& command);
    bool OnDisconnect(CommandDocument& command);
    bool OnDataContainer(CommandDocument& command);
    bool OnResetToReady(CommandDocument& command);
    bool OnSensors(CommandDocument& command);
    bool OnSessionHandle(CommandDocument& command) { return CheckSessionHandle(command); }
    bool CheckSessionHandle(const CommandDocument& command);
    bool RequireSession(const CommandDocument& command);
    bool RefuseCommand();
    bool RefuseUnknown(const std::string& name);
    void ReportFailedConnect(CWyIOCtlStatus& session);
    static void MergeSessionResult(CommandDocument& command, const SessionBase& session);

    // Commands/StatusPortCommand.cpp
    bool OnStatusPortInfo(CommandDocument& command);
    void EndStatusPortSession();

    // Commands/TakeCommands.cpp
    using TakeRequest = int32_t (CIOSession::*)(const CExamData&);
    bool OnExam(CommandDocument& command);
    bool OnService(CommandDocument& command);
    bool OnDeviceCommand(CommandDocument& command);
    bool OnHostBreak(CommandDocument& command);
    bool StartTake(const CommandDocument& command, const std::optional<CExamData>& exam, TakeRequest request);

    // Commands/NetworkCommands.cpp
    void OnDeviceData(CommandDocument& command);
    bool OnGetDeviceStates(CommandDocument& command);
    bool OnGetDevCaps(CommandDocument& command);
    bool OnGetNetworkInfo(CommandDocument& command);
    bool OnGetRtcTimeDate(CommandDocument& command);
    bool OnSetNetworkConfig(CommandDocument& command);
    bool OnSetNetworkName(CommandDocument& command);
    bool OnSetRtcTimeDate(CommandDocument& command);
    bool OnSaveNetworkConfig(CommandDocument& command);
    bool OnUdp(CommandDocument& command);
    std::optional<CNetworkConfig> ReadNetworkConfig(const CommandDocument& command, const std::string& path);
    void ReportUnexplainedFailure(const std::string& request);

    // Commands/UpdateCommands.cpp
    bool OnSwUpdate(CommandDocument& command);

    Timeouts m_timeouts;
    CWyIOCtlStatus m_status{"WyIOControlState"};
    std::unique_ptr<CIOSession> m_session;
    std::unique_ptr<CIOStatusPortSession> m_statusPort; ///< Until the end of the command that opened it.
    int32_t m_sessionHandle = 0;
};

} // namespace omvi::ctl
