// EXAM, SERVICE and DEVICECMD.

#include "Commands/ControlApp.h"
#include "Commands/ExamReader.h"
#include "Platform/Text.h"

namespace omvi::ctl
{

bool CWyQN3ECtlApp::OnExam(CommandDocument& command)
{
    const std::string kind = ToUpper(command.Text("//COMMAND/EXAM/@value"));
    if (m_session && (kind.empty() || kind == "NORMAL"))
        return StartTake(command, ReadExam(command), &CIOSession::StartExam);
    if (m_session && kind == "RESCUE")
        return StartTake(command, ReadExam(command), &CIOSession::GetRescueImage);
    return RefuseCommand();
}

bool CWyQN3ECtlApp::StartTake(const CommandDocument& command, const std::optional<CExamData>& exam, TakeRequest request)
{
    if (!CheckSessionHandle(command))
        return false;
    if (exam)
        return (*m_session.*request)(*exam) == QN3E_OK;
    if (m_session->Status().GetErrorCode() == 0)
        m_status.SetError(QN3E_E_PARAMETER, "Error in XML command");
    return false;
}

bool CWyQN3ECtlApp::OnService(CommandDocument& command)
{
    if (!RequireSession(command))
        return false;
    if (m_session->Status().GetState() != StatusCode::Ready)
        return RefuseCommand();
    for (const std::string& name : command.ChildNames("//COMMAND/SERVICE"))
    {
        if (name == "ScanData")
            StartTake(command, ReadScan(command), &CIOSession::StartScan);
        else if (name == "DeviceData")
            OnDeviceData(command);
    }
    return true;
}

bool CWyQN3ECtlApp::OnDeviceCommand(CommandDocument& command)
{
    if (!CheckSessionHandle(command))
        return false;
    bool succeeded = false;
    for (const std::string& name : command.ChildNames("//COMMAND/DEVICECMD"))
    {
        if (name == "GetLastImageDetails")
            succeeded = m_session->GetLastImageDetails() == QN3E_OK;
        else if (name == "HostBreak")
            succeeded = OnHostBreak(command);
        else if (name == "GetRescueImage")
            succeeded = StartTake(command, ReadExam(command), &CIOSession::GetRescueImage);
        else if (name == "SESSIONHANDLE")
            succeeded = true;
        else
            return RefuseUnknown(name);
    }
    return succeeded;
}

bool CWyQN3ECtlApp::OnHostBreak(CommandDocument& command)
{
    uint16_t state = 0;
    const int32_t result = m_session->HostBreak(state);
    command.Update("//COMMAND/DEVICECMD/HostBreak/RESULT",
                   Element{"RESULT"}.Set("value", state == kGranted ? "OK" : "FAILED"));
    return result == QN3E_OK;
}

} // namespace omvi::ctl
