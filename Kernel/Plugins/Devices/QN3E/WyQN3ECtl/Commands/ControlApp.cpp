// The frame of the command language: the walk over a command's elements, the session handle, and the answer.

#include "Commands/ControlApp.h"

#include "Platform/Owner.h"
#include "Platform/Text.h"

namespace omvi::ctl
{
namespace
{

Mode ParseMode(std::string_view text)
{
    constexpr std::pair<const char*, Mode> kModes[] = {
        {"SERVICE", Mode::Service},
        {"RESCUE", Mode::Rescue},
        {"UDP", Mode::Udp},
        {"SWUPDATE", Mode::SwUpdate},
    };
    for (const auto& [name, mode] : kModes)
        if (EqualsIgnoreCase(text, name))
            return mode;
    return Mode::Normal;
}

void SetAnswerStatus(CommandDocument& command, const char* value)
{
    constexpr const char* kAnyStatus = "//COMMAND//STATUS";
    if (!command.Select(kAnyStatus))
        command.Append("//COMMAND", {.name = "STATUS", .text = "\r\n"});
    command.Extend(kAnyStatus, Element{"STATUS"}.Set("value", value));
}

/// An answer that is sent again as a command keeps its old entries in front of the new ones, where readers look.
void AddStatusTree(CommandDocument& command, const Element& tree)
{
    if (command.Select("//COMMAND/STATUS/ERROR"))
        OutputDebugStringA("CWyIOCtlError::SetXMLError() ERROR node already exists\n");
    if (command.Select("//COMMAND/STATUS/INFO"))
        OutputDebugStringA("CWyIOCtlInfo::SetXMLInfo() INFO node already exists\n");
    command.Extend("//COMMAND/STATUS", tree);
}

/// What every failed connect answers. Its own error shows in the next status poll.
Element ConnectFailedStatus()
{
    CWyIOCtlStatus status{"WyIOCtlStatus"};
    status.SetError(QN3E_E_CONNECT, "Cannot connect to device because of an already existing connection");
    return status.WriteStatus();
}

} // namespace

std::optional<std::string> CWyQN3ECtlApp::SendCommand(const std::string& text)
{
    CommandDocument command;
    if (!command.Parse(text))
        return std::nullopt;
    WriteCommunicationLog("Request", command.Dom());
    SetAnswerStatus(command, "Dummy");
    m_status.ResetError();

    const ScopeExit endStatusPort{[this] { EndStatusPortSession(); }};
    AddStatusTree(command, RunGuarded(command) ? m_status.WriteStatus() : ConnectFailedStatus());
    SetAnswerStatus(command, "OK");
    WriteCommunicationLog("Response", command.Dom());
    return command.Xml();
}

std::string CWyQN3ECtlApp::GetStatus()
{
    CommandDocument document;
    document.Parse("<COMMAND><STATUS/><RESULTS/></COMMAND>");
    document.Extend("//COMMAND/STATUS", m_status.WriteStatus().Set("value", "OK"));
    if (m_session)
        MergeSessionResult(document, *m_session);
    WriteCommunicationLog("GetStatus", document.Dom());
    return document.Xml();
}

/// Like `Walk`, with exceptions turned into errors.
bool CWyQN3ECtlApp::RunGuarded(CommandDocument& command)
{
    const auto fail = [this](const std::string& kind) {
        m_status.Fail(QN3E_E_GENERAL, kind + " in CWyQN3ECtlApp::SendCommand");
    };
    try
    {
        return Walk(command);
    }
    catch (const CQmNetException& exception)
    {
        SetError(m_session ? m_session->Status() : m_status, exception);
    }
    catch (const std::bad_alloc&)
    {
        fail("CMemoryException Exception");
    }
    catch (const std::exception&)
    {
        fail("unknown exception");
    }
    catch (...)
    {
        fail("Exception");
    }
    return true;
}

/// Runs the command's elements in order. False when it asked for a connection that did not come about.
bool CWyQN3ECtlApp::Walk(CommandDocument& command)
{
    using Handler = bool (CWyQN3ECtlApp::*)(CommandDocument&);
    static const std::map<std::string, Handler> kHandlers = {
        {"DATACONTAINER", &CWyQN3ECtlApp::OnDataContainer},
        {"DISCONNECT", &CWyQN3ECtlApp::OnDisconnect},
        {"SERVICE", &CWyQN3ECtlApp::OnService},
        {"DEVICECMD", &CWyQN3ECtlApp::OnDeviceCommand},
        {"UDP", &CWyQN3ECtlApp::OnUdp},
        {"SENSORS", &CWyQN3ECtlApp::OnSensors},
        {"SWUPDATE", &CWyQN3ECtlApp::OnSwUpdate},
        {"RESETTOREADY", &CWyQN3ECtlApp::OnResetToReady},
        {"SESSIONHANDLE", &CWyQN3ECtlApp::OnSessionHandle},
    };

    bool connected = true;
    bool handled = false; // A status port that stays shut counts as a failed connect only when nothing else succeeded.
    for (const std::string& name : command.ChildNames("//COMMAND"))
    {
        if (const auto handler = kHandlers.find(name); handler != kHandlers.end())
            handled |= (this->*handler->second)(command);
        else if (name == "CONNECT")
            connected = OnConnect(command);
        else if (name == "EXAM")
            handled = OnExam(command);
        else if (name == "STATUSPORTINFO")
            return (OnStatusPortInfo(command) || handled) && connected;
        else if (name == "GETSTATUS")
            handled = true;
        else if (name != "STATUS" && name != "RESULTS")
            m_status.Fail(QN3E_E_COMMAND, "Invalid command received: " + name);
    }
    return connected;
}

bool CWyQN3ECtlApp::OnConnect(CommandDocument& command)
{
    if (m_session)
        return false;
    const auto parameter = [&](const std::string& name) { return command.Text("//COMMAND/CONNECT/" + name); };
    const auto port = [&](const char* name) { return static_cast<uint16_t>(LeadingInt(parameter(name))); };

    auto session = std::make_unique<CIOSession>(m_timeouts);
    session->Open({parameter("ADDRESS"), port("PORT"), port("PORTRECEIVE")}, ParseMode(parameter("MODE")));
    if (session->Status().GetState() != StatusCode::Ready)
    {
        ReportFailedConnect(session->Status());
        return false;
    }

    m_session = std::move(session);
    m_status.SetState(StatusCode::Connected);
    m_status.AddChild(m_session->Status());
    Element result{"RESULT"};
    SetParams(result.Set("name", "Connect"), {{"sessionhandle", std::to_string(++m_sessionHandle)}});
    command.Update("//COMMAND/RESULTS/RESULT", result);

    if (m_session->IsMode(Mode::Normal))
    {
        CNetworkConfig now;
        now.clock = Now();
        m_session->SetRTCTimeDate(now);
    }
    return true;
}

void CWyQN3ECtlApp::ReportFailedConnect(CWyIOCtlStatus& session)
{
    m_status.SetState(StatusCode::NotConnected);
    if (session.GetState() == StatusCode::Error)
        m_status.SetError(session.GetError());
}

bool CWyQN3ECtlApp::OnDisconnect(CommandDocument& command)
{
    if (!RequireSession(command))
        return false;
    m_session->Close();
    m_status.RemoveAllChildren();
    m_session.reset();
    m_status.SetState(StatusCode::NotConnected);
    m_sessionHandle = 0;
    WriteControlLog(Level::Information, "Ctrl disconnected successfully.");
    return true;
}

bool CWyQN3ECtlApp::OnDataContainer(CommandDocument& command)
{
    if (m_session)
        m_session->SetDataContainer(command.Text("/COMMAND/DATACONTAINER/@fullpath"));
    return m_session != nullptr;
}

bool CWyQN3ECtlApp::OnResetToReady(CommandDocument& command)
{
    return RequireSession(command) && m_session->ResetToReady() == QN3E_OK;
}

bool CWyQN3ECtlApp::OnSensors(CommandDocument& command)
{
    if (m_session)
        m_session->OnSensorsCommand(command);
    return m_session != nullptr;
}

bool CWyQN3ECtlApp::CheckSessionHandle(const CommandDocument& command)
{
    if (m_sessionHandle != 0 && LeadingInt(command.Text("//COMMAND/SESSIONHANDLE/@value")) == m_sessionHandle)
        return true;
    m_status.SetError(QN3E_E_SESSION_HANDLE, "Invalid sessionid received, command not allowed");
    return false;
}

bool CWyQN3ECtlApp::RequireSession(const CommandDocument& command)
{
    return m_session ? CheckSessionHandle(command) : RefuseCommand();
}

bool CWyQN3ECtlApp::RefuseCommand()
{
    m_status.SetError(QN3E_E_COMMAND, "Invalid XML command received");
    return false;
}

bool CWyQN3ECtlApp::RefuseUnknown(const std::string& name)
{
    m_status.SetError(QN3E_E_COMMAND, "Unknown XML command received: " + name);
    return false;
}

void CWyQN3ECtlApp::MergeSessionResult(CommandDocument& command, const SessionBase& session)
{
    if (const std::optional<Element> result = session.Result().NamedResult())
        command.Append("//COMMAND/RESULTS", *result);
}

} // namespace omvi::ctl
