// Commands and answers, the connection and the status port. The other operations are in the files beside this one.

#include "Control/QN3E_API.h"

#include "Control/Commands.h"
#include "Log.h"
#include "Registry/DeviceManager.h"

#include "Common/Plugin/PluginDocuments.h"
#include "Platform/Com.h"
#include "Platform/Text.h"

#include "WyQN3ECtl.h"

namespace omvi
{
namespace
{

using commands::FillCommand;

constexpr char kBootServiceAddress[] = "127.0.0.1";
constexpr char kBootServicePort[] = "12838";
constexpr char kBootServiceReceivePort[] = "12839";

HRESULT Fail(const std::string& logLine)
{
    LogError("%s", logLine.c_str());
    return E_FAIL;
}

/// The log lines are those for a text that is no XML, and for XML that is no answer.
HRESULT ReadAnswer(const std::string& text, CQN3EResponse& response, const std::string& unreadableLog,
                   const std::string& incompleteLog)
{
    response = {};
    CDOMDocument2Ex document;
    if (FAILED(document.LoadXML(text)))
        return Fail(unreadableLog);
    WriteCommunicationLog("Response", document);
    const std::optional<CQN3EResponse> parsed = CQN3EResponse::Parse(XmlView{document.GetDocumentElement()});
    if (!parsed)
        return Fail(incompleteLog);
    response = *parsed;
    return S_OK;
}

} // namespace

CQN3E_API::~CQN3E_API()
{
    if (m_updateStarted && FAILED(ComBoundary([&] { return SWUpdateCancel(); })))
        LogError("CQN3E_API::~CQN3E_API() SWUpdateCancel failed");
    if (FAILED(ComBoundary([&] { return Disconnect(); })))
        LogError("CQN3E_API::~CQN3E_API() Disconnect failed");
}

HRESULT CQN3E_API::ExecuteCommand(CDOMDocument2& command, CQN3EResponse& response)
{
    WriteCommunicationLog("Request", command);
    const std::string request = RootXml(command);
    LogInformation("Request:\n%s", request.c_str());

    m_buffer[request.copy(m_buffer.data(), kBufferCapacity)] = '\0';
    int32_t length = kBufferCapacity;
    const int32_t result = QN3E_SendCommand(m_buffer.data(), &length, "");
    LogInformation("Response:\n%s", m_buffer.data());
    if (result != QN3E_OK)
        return Fail("QN3E_SendCommand returned error code");
    return ReadAnswer(m_buffer.data(), response, "Couldn't read XML answer for command",
                      "Couldn't parse XML answer for command");
}

HRESULT CQN3E_API::ExecuteCommand(const std::string& command, CQN3EResponse& response)
{
    CDOMDocument2Ex document;
    if (FAILED(document.LoadXML(command)))
        return Fail("Couldn't load XML command: " + command);
    return ExecuteCommand(document, response);
}

HRESULT CQN3E_API::FailOnError(HRESULT executed, const char* errorLog) const
{
    if (FAILED(executed) || !HasError())
        return executed;
    return errorLog ? Fail(errorLog) : E_FAIL;
}

HRESULT CQN3E_API::Execute(std::string_view commandTemplate, std::vector<std::string> values, const char* errorLog)
{
    return FailOnError(ExecuteCommand(FillCommand(commandTemplate, std::move(values)), m_response), errorLog);
}

HRESULT CQN3E_API::GetStatus()
{
    if (IsCommunicationLogOn())
        LogInformation("QN3E_GetStatus() call...");
    int32_t length = kBufferCapacity;
    const int32_t result = QN3E_GetStatus(m_buffer.data(), &length);
    if (result == QN3E_OK)
        m_statusText = m_buffer.data();
    else if (result == QN3E_E_STRINGLEN) // The previous status stands for this round.
        LogError("QN3E_GetStatus() call returned error code '%d' (QN3E_E_STRINGLEN)", result);
    else
        return Fail(Format("QN3E_GetStatus() call returned error code '%d'", result));
    if (IsCommunicationLogOn())
        LogInformation("QN3E_GetStatus() response:\n%s", m_statusText.c_str());

    const HRESULT read = ReadAnswer(
        m_statusText, m_response, "Couldn't read XML answer for QN3E_GetStatus() command:\nResponse:\n" + m_statusText,
        "Couldn't parse XML answer for command.\nResponse:\n" + m_statusText);
    return SUCCEEDED(read) && ReadProgress() ? S_OK : E_FAIL;
}

bool CQN3E_API::ReadProgress()
{
    if (const XMLResult update = m_response.FindResult("SWUPDATE"))
    {
        m_updateProgress.result = update.Element().Child("SwUpdateState").Text("swupdateresult");
        if (!update.Read("progresstotal", m_updateProgress.totalPercent) ||
            !update.Read("progresscurrent", m_updateProgress.componentPercent) ||
            !update.Read("swupdatestate", m_updateProgress.state))
            return false;
    }
    if (const XMLResult take = m_response.FindResult("SessionState"))
    {
        std::string sensor1, sensor2;
        if (!take.Read("Sensor1", sensor1) || !take.Read("Sensor2", sensor2))
            return false;
        m_takeProgress.sensor1Plugged = EqualsIgnoreCase(sensor1, "plugged");
        m_takeProgress.sensor2Plugged = EqualsIgnoreCase(sensor2, "plugged");
        take.Read("ProgressCurrent", m_takeProgress.current);
        take.Read("ProgressMax", m_takeProgress.maximum);
    }
    return true;
}

HRESULT CQN3E_API::Connect(const std::string& deviceId)
{
    return ConnectDevice(deviceId, "");
}

HRESULT CQN3E_API::ConnectRescue(const std::string& deviceId)
{
    return ConnectDevice(deviceId, "RESCUE");
}

HRESULT CQN3E_API::ConnectService(const std::string& deviceId)
{
    return m_mode ? E_FAIL : ConnectDevice(deviceId, kServiceMode);
}

HRESULT CQN3E_API::ConnectSWUpdate(const std::string& deviceId)
{
    return m_mode ? E_FAIL : ConnectDevice(deviceId, "SWUPDATE");
}

HRESULT CQN3E_API::ConnectDevice(const std::string& deviceId, const std::string& mode)
{
    const std::optional<std::string> address = m_devices.GetModalityIP(deviceId);
    return address ? SendConnect(*address, mode) : E_FAIL;
}

HRESULT CQN3E_API::SendConnect(const std::string& address, const std::string& mode)
{
    return OpenSession(FillCommand(commands::kConnect, {address, kCommandPort, mode}), mode);
}

HRESULT CQN3E_API::ConnectUDP()
{
    return OpenSession(
        FillCommand(commands::kConnectUdp, {kBootServiceAddress, kBootServicePort, kBootServiceReceivePort}), "UDP");
}

HRESULT CQN3E_API::OpenSession(const std::string& command, const std::string& mode)
{
    if (m_mode)
        return EqualsIgnoreCase(*m_mode, mode) ? S_FALSE : E_FAIL;
    if (const HRESULT sent = ExecuteCommand(command, m_response); FAILED(sent))
        return sent;
    LogInformation("Connect command has been sent. Checking for errors...");
    if (HasError())
        return Fail(Format("Connection failed. Reason: '%s'", m_response.ErrorLine().c_str()));

    const XMLResult result = m_response.FindResult("CONNECT");
    if (!result)
        return Fail("Connect result could not be found.");
    if (!result.Element().ChildWith("PARAMS/PARAM", "name", "sessionhandle"))
        return Fail("Connect result is missing sessionhandle node.");
    if (!result.Read("sessionhandle", m_sessionHandle))
        return Fail("Connect result is missing sessionhandle attribute.");
    m_mode = mode;
    LogInformation("Connect command has been successfully executed.");
    return S_OK;
}

HRESULT CQN3E_API::Disconnect()
{
    if (!m_mode)
        return S_OK;
    const HRESULT result = Execute(commands::kDisconnect, {Handle()});
    if (SUCCEEDED(result))
    {
        m_mode.reset();
        m_sessionHandle = 0;
    }
    return result;
}

HRESULT CQN3E_API::StatusportGetDeviceState(const std::string& deviceId, const std::string& address)
{
    const std::string operation = "CQN3E_API::StatusportGetDeviceState()";
    LogInformation("%s start", operation.c_str());
    const std::optional<std::string> target = address.empty() ? m_devices.GetModalityIP(deviceId) : address;
    if (!target)
        return Fail(operation + " couldn't get IP");
    if (FAILED(ExecuteCommand(FillCommand(commands::kDeviceState, {*target}), m_statusPortResponse)))
        return Fail(operation + " couldn't send command");
    if (m_statusPortResponse.HasError())
        return Fail(operation + " couldn't send command. Parser returned error");
    if (!m_statusPortResponse.FindResult("GetDeviceState").GetParam("devicestate"))
        return Fail(operation + " no devicestate attribute found");
    return S_OK;
}

bool CQN3E_API::IsDeviceState(std::string_view state) const
{
    return EqualsIgnoreCase(m_statusPortResponse.FindResult("GetDeviceState").GetParam("devicestate").value_or(""),
                            state);
}

XMLResult CQN3E_API::AskStatusPort(std::string_view command, const std::string& address, std::string_view resultName)
{
    if (FAILED(ExecuteCommand(FillCommand(command, {address}), m_statusPortResponse)) ||
        m_statusPortResponse.HasError())
        return XMLResult{};
    return m_statusPortResponse.FindResult(resultName);
}

HRESULT CQN3E_API::StatusportGetLastImageDetails(const std::string& deviceId, HeldImage& image)
{
    const std::optional<std::string> address = m_devices.GetModalityIP(deviceId);
    if (!address)
        return E_FAIL;
    const XMLResult result = AskStatusPort(commands::kLastImageDetails, *address, "GetLastImageDetails");
    const bool complete = result.Read("lastname", image.patient.lastName) &&
                          result.Read("firstname", image.patient.firstName) &&
                          result.Read("birthdate", image.patient.dateOfBirth) && result.Read("pcname", image.station) &&
                          result.Read("toothno", image.toothNumber) && result.Read("doctor", image.doctor) &&
                          result.Read("imageorientation", image.orientation) && result.Read("binning", image.binning);
    return complete ? S_OK : E_FAIL;
}

std::optional<NetworkInfo> CQN3E_API::StatusportGetNetworkInfoExtended(const std::string& deviceId)
{
    const std::optional<std::string> address = m_devices.GetModalityIP(deviceId);
    if (!address)
        return std::nullopt;
    const XMLResult result = AskStatusPort(commands::kNetworkInfoExtended, *address, "GetNetworkInfoExtended");
    NetworkInfo network;
    network.ip.address = *address;
    const bool complete = result.Read("networkname", network.name) && result.Read("devicetype", network.deviceType) &&
                          result.Read("ethernetaddress", network.mac) && result.Read("subnetmask", network.ip.mask) &&
                          result.Read("gateway", network.ip.gateway) && result.Read("bootmode", network.dhcp);
    return complete ? std::optional{network} : std::nullopt;
}

} // namespace omvi
