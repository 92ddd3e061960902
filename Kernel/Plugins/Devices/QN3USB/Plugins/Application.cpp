#include "Application.h"

#include "Closing.h"
#include "PluginLog.h"
#include "Program.h"
#include "Resource.h"
#include "TemplateConversion.h"
#include "UsbPluginObject.h"

#include "Common/Plugin/NamedMutex.h"
#include "Common/Plugin/PluginDocuments.h"
#include "Common/Plugin/PluginFactory.h"
#include "Platform/GlobalBlock.h"
#include "Platform/MessageFilter.h"
#include "Platform/Module.h"

#include "OMVIUSB.h"

#include <chrono>

namespace omvi::usb
{
namespace
{

using namespace std::chrono_literals;

constexpr UINT WM_RUN_REQUEST = 0x8003;

/// Lets an instance that is closing finish with the sensors first. One that stays is no reason to give up.
CNamedMutex WaitForEarlierInstance()
{
    constexpr auto kPatience = 15s;
    constexpr DWORD kPauseMilliseconds = 50;
    for (const auto start = std::chrono::steady_clock::now();; Sleep(kPauseMilliseconds))
    {
        CNamedMutex running{kProgram.mutexName};
        if (!running.ExistedBefore())
        {
            LogInfo("Single instance test passed.");
            return running;
        }
        if (std::chrono::steady_clock::now() - start > kPatience)
        {
            LogWarning("Single instance test failed.");
            return running;
        }
    }
}

bool Register(const PluginFactory& factory)
{
    const bool registered = factory.Register();
    OutputDebugStringA(registered ? "Successfully registered server.\n" : "   Warning: Server registration failed.\n");
    if (!registered)
        LogError("Warning: Server registration failed in COleObjectFactory.");
    return registered;
}

/// Gives the library's result, and what it has left in the block.
std::pair<HRESULT, std::string> CallLibrary(const std::string& request)
{
    HGLOBAL handle = GlobalBlock::OfText(request).Release();
    const HRESULT result = OZ_Run(kProgram.generation, &handle);
    const GlobalBlock block = GlobalBlock::Adopt(handle);

    if (FAILED(result))
        LogError("Call to OZ_Run failed.");
    else
        LogInfo("Call to OZ_Run %s.", result == kCancelled ? "cancelled" : "succeeded");
    return {result, std::string{FieldText(block.Lock<char>())}};
}

} // namespace

int CUsbPluginApp::Main(std::string_view commandLine)
{
    LogInfo("Init instance.");
    if (FAILED(OleInitialize(nullptr)))
    {
        MessageBoxA(nullptr, LoadResourceText(ThisModule(), IDS_OLE_FAILED).c_str(),
                    LoadResourceText(ThisModule(), IDS_APPLICATION_TITLE).c_str(), MB_ICONSTOP);
        return EXIT_FAILURE;
    }
    const CNamedMutex running = WaitForEarlierInstance();
    const ScopeExit exitInstance{[] {
        LogInfo("Exit instance.\n");
        CoFreeUnusedLibraries();
        OleUninitialize();
    }};
    const QuietMessageFilter waitForBusyHost; // Or a moment in which VANTIRO is busy would fail the hand-over.
    return RegisterOrServe(commandLine);
}

int CUsbPluginApp::RegisterOrServe(std::string_view commandLine)
{
    const PluginFactory factory{kProgram.classId, kProgram.progId};
    const auto onThreadMessage = [this](UINT message) {
        if (message == WM_RUN_REQUEST)
            OnRunRequest();
    };
    if (IsStartedByCom(commandLine))
    {
        return factory.Serve(
            [this](REFIID id, void** object) {
                return MakeComObject<CUsbPluginObject>(*this)->QueryInterface(id, object);
            },
            onThreadMessage);
    }

    const RegistrationSwitch action = FindRegistrationSwitch(commandLine);
    const bool done = action == RegistrationSwitch::UnregServer ? factory.Unregister() : Register(factory);
    if (action == RegistrationSwitch::None)
        return factory.Serve(nullptr, onThreadMessage);
    return done ? EXIT_SUCCESS : EXIT_FAILURE;
}

void CUsbPluginApp::SetLastParameters(const std::string& request)
{
    CDOMDocument2Ex document;
    const bool isLoaded = SUCCEEDED(document.LoadXML(request));
    const XmlElement root = document.GetDocumentElement();
    if (!isLoaded || !root)
    {
        LogError("%s", isLoaded ? kProgram.noRootText : kProgram.unreadableRequestText);
        return;
    }

    std::string verb;
    document.GetAttributeString(root, "verb", verb);
    const bool converts = VerbOf(verb) == Verb::Standard && kProgram.convertsToTemplate && HostWaitsForTemplateTake() &&
                          document.SetAttribute(root, "verb", ToVariant("dotemplate"));
    m_mode = converts ? Verb::Template : VerbOf(verb);
    m_lastParams = converts ? RootXml(document) : request;
}

std::string CUsbPluginApp::GetLastParameters() const
{
    if (m_mode != Verb::Oem)
        return {};
    if (FAILED(m_result) || m_result == kCancelled)
        return MakeResultDocument({{"errcode", std::to_string(m_result)}});
    return MakeResultDocument({{"fullpath", m_resultPath}});
}

void CUsbPluginApp::Run()
{
    if (m_mode == Verb::Oem)
        return OnRunRequest();
    if (PostThreadMessageA(GetCurrentThreadId(), WM_RUN_REQUEST, 0, 0) && !m_postedRun)
        m_postedRun.emplace();
}

void CUsbPluginApp::OnRunRequest()
{
    const ServerLock staysAlive;
    // The host may put another request while this one runs.
    const Verb mode = m_mode;
    const auto [result, answer] = CallLibrary(m_lastParams);
    m_postedRun.reset();

    if (mode != Verb::Oem)
        return ClosePlugin(mode);
    m_result = result;
    if (result == S_OK)
        m_resultPath = answer;
}

} // namespace omvi::usb
