#include "Application.h"

#include "Log.h"
#include "Messages.h"
#include "QN3_Ethernet.h"
#include "Resource.h"
#include "Take/DataContainers.h"

#include "Common/Host/Vantiro.h"
#include "Common/Plugin/HostWindow.h"
#include "Common/Plugin/NamedMutex.h"
#include "Common/Plugin/PluginFactory.h"
#include "Common/Plugin/PluginTextIds.h"
#include "Platform/File.h"
#include "Platform/MessageFilter.h"
#include "Platform/Owner.h"

#include "WyQN3E.h"

#include <algorithm>

namespace omvi
{
namespace
{

constexpr char kProgId[] = "WyQN3E.QN3_Ethernet";

constexpr UINT WM_PLUGIN_RUN = 1124;
constexpr UINT WM_PLUGIN_CLOSE_PROGRAM = 1125;
constexpr UINT WM_PLUGIN_CLOSE_PROGRAM_QMCONST = 1126;

void PostToSelf(UINT message)
{
    PostThreadMessageA(GetCurrentThreadId(), message, 0, 0);
}

bool IsForConstancyWindow(Verb verb)
{
    return verb == Verb::Acceptance || verb == Verb::Constancy || verb == Verb::Service;
}

/// Posted, so that VANTIRO hears of the end only after its own call has returned.
void PostCloseMessage(const CLastParams& request)
{
    if (request.IsForExam())
        PostToSelf(WM_PLUGIN_CLOSE_PROGRAM);
    else if (IsForConstancyWindow(request.verb))
        PostToSelf(WM_PLUGIN_CLOSE_PROGRAM_QMCONST);
}

int Register(const PluginFactory& factory)
{
    LogInformation("Registering PlugIn COM server...");
    if (!factory.Register())
    {
        LogError("PlugIn COM server registration failed.");
        return EXIT_FAILURE;
    }
    LogInformation("Successfully registered PlugIn COM server.");
    return EXIT_SUCCESS;
}

int Unregister(const PluginFactory& factory)
{
    LogInformation("Unregistering PlugIn COM server...");
    return factory.Unregister() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Empty when the program is not registered.
std::string RegisteredClassId()
try
{
    return GuidText(ClassIdOf(kProgId));
}
catch (const ComError&)
{
    return {};
}

} // namespace

int CWyQN3EApp::Main(std::string_view commandLine)
{
    const CNamedMutex running{GuidText(CLSID_QN3_Ethernet)};
    if (FAILED(OleInitialize(nullptr)))
    {
        MessageBoxA(nullptr, OwnText(IDS_OLE_FAILED).c_str(), OwnText(IDS_CAPTION).c_str(), MB_ICONERROR);
        return EXIT_FAILURE;
    }
    const ScopeExit endOle{[] { OleUninitialize(); }};
    const QuietMessageFilter waitsForBusyHost;
    OpenLogs(m_settings.programFolder, m_settings.ini);
    const int exitCode = RegisterOrServe(commandLine);
    ExitInstance();
    return exitCode;
}

int CWyQN3EApp::RegisterOrServe(std::string_view commandLine)
{
    const PluginFactory factory{CLSID_QN3_Ethernet, kProgId};
    if (const RegistrationSwitch action = FindRegistrationSwitch(commandLine); action != RegistrationSwitch::None)
        return action == RegistrationSwitch::RegServer ? Register(factory) : Unregister(factory);
    if (!InitInstance())
        return EXIT_FAILURE;

    const ObjectCreator create = [this](REFIID id, void** object) {
        return MakeComObject<CQN3_Ethernet>(*this)->QueryInterface(id, object);
    };
    return factory.Serve(IsStartedByCom(commandLine) ? create : nullptr,
                         [this](UINT message) { OnThreadMessage(message); });
}

bool CWyQN3EApp::InitInstance()
{
    DeleteFileA(m_settings.oemResultFile.c_str());
    CreateFolders(m_settings.dataContainerRoot);
    if (!CleanUpDataContainers(m_settings.dataContainerRoot, m_settings.ini.ReadInt("CONFIG", "CleanUpToDCs", 10)))
        LogError("Failed to clean up datacontainers");

    m_settings.classId = RegisteredClassId();
    if (m_settings.classId.empty())
    {
        LogError("CWyQN3EApp::InitInstance() PlugIn is not registered!");
        return false;
    }
    if (!m_settings.ReadHostOptions())
        LogError("CWyQN3EApp::InitInstance() Couldn't create OptionsManager!");

    if (!m_devices.Start())
        LogError("Couldn't start QN3 Ethernet device manager");
    // The devices get a moment to announce themselves before VANTIRO can ask for them.
    Sleep(std::max(1, m_settings.ini.ReadInt("CONFIG", "WaitForZero", 100)));
    return true;
}

void CWyQN3EApp::ExitInstance()
{
    m_devices.Stop();
    LogInformation("QN3E PlugIn exited normally");
    LogInformation("%s", std::string(80, '-').c_str());
}

HRESULT CWyQN3EApp::Run()
{
    if (m_request.verb != Verb::Standard && !IsForConstancyWindow(m_request.verb))
        return RunVerb();
    PostToSelf(WM_PLUGIN_RUN);
    return S_OK;
}

HRESULT CWyQN3EApp::RunVerb()
{
    const CLastParams request = m_request;
    const HRESULT result = m_device.Start(request);
    PostCloseMessage(request);
    return result;
}

void CWyQN3EApp::OnThreadMessage(UINT message)
{
    if (message == WM_PLUGIN_RUN)
        OnPluginRun();
    else if (message == WM_PLUGIN_CLOSE_PROGRAM)
        OnPlugInCloseProgramPI();
    else if (message == WM_PLUGIN_CLOSE_PROGRAM_QMCONST)
        OnPlugInCloseProgramPI_QmConst();
}

void CWyQN3EApp::OnPluginRun()
{
    LogInformation("[Enter] CWyQN3EApp::OnPluginRun()");
    const ServerLock staysAlive;
    RunVerb();
    LogInformation("[Exit] CWyQN3EApp::OnPluginRun()");
}

void CWyQN3EApp::OnPlugInCloseProgramPI()
try
{
    LogInformation("[Enter] CWyQN3EApp::OnPlugInCloseProgramPI()");
    const std::string friendlyName = Text(IDS_PLUGIN_FRIENDLY_NAME);
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
        return PostQuitMessage(0);
    host.CloseProgram(friendlyName);
    LogInformation("[Exit] CWyQN3EApp::OnPlugInCloseProgramPI()");
}
catch (const ComError& error)
{
    LogError("CWyQN3EApp::OnPlugInCloseProgramPI() VANTIRO does not answer: %s", error.what());
    PostQuitMessage(0);
}

void CWyQN3EApp::OnPlugInCloseProgramPI_QmConst()
{
    LogInformation("[Enter] CWyQN3EApp::OnPlugInCloseProgramPI_QmConst()");
    PostPluginFinished(m_request.GetHostWindow());
    LogInformation("[Exit] CWyQN3EApp::OnPlugInCloseProgramPI_QmConst()");
}

} // namespace omvi
