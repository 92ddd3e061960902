#include "App.h"

#include "DeviceManager.h"
#include "PluginLog.h"
#include "TakeRoutines.h"
#include "Texts.h"

#include "Common/Plugin/PluginDocuments.h"
#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/VersionText.h"
#include "Common/Text/TextServerClient.h"
#include "Platform/Module.h"
#include "Platform/Owner.h"
#include "Platform/Path.h"

namespace omvi::usb
{
namespace
{

std::string MakePluginInfo(const Settings& settings, size_t sensorCount)
{
    const Generation& generation = *settings.generation;
    CDOMDocument2Ex info;
    if (!StartPluginInfo(info, generation.qxVersion, {"doaccept", "doconst", "doservice", "dooem", "dotemplate"}))
        throw ComError{E_FAIL, "Couldn't create the document."};
    for (size_t i = 0; i < sensorCount; ++i)
    {
        const XmlElement modality = AppendWithAttributes(info, nullptr, "MODALITY",
                                                         {{"id", generation.pluginClsid},
                                                          {"state", "OK"},
                                                          {"friendlyname", settings.productDisplayName},
                                                          {"details", ""}});
        AppendWithAttributes(
            info, modality, "TYPE",
            {{"category", kIntraoralKind}, {"requiredspace", std::to_string(generation.requiredSpace)}});
    }
    return RootXml(info);
}

} // namespace

COMVIUSBApp::COMVIUSBApp()
{
    const std::string path = ModulePath(ThisModule());
    LogInfo("\n===== %s %s ======", FileNameOf(path).c_str(), ProductVersionText(path).c_str());
}

HRESULT COMVIUSBApp::SetGeneration(int generation)
{
    return LoadGenerationSettings(generation, m_settings) ? S_OK : E_FAIL;
}

std::optional<std::string> COMVIUSBApp::GetReserved() const
{
    // Asking the drivers dispatches messages, and with them calls that may load other settings.
    const Settings settings = m_settings;
    const std::optional<size_t> sensorCount = CountSensors(settings);
    if (!sensorCount)
    {
        LogError("Couldn't provide reserved string: Couldn't initialize Ombrik SDK.");
        return std::nullopt;
    }
    return MakePluginInfo(settings, *sensorCount);
}

std::optional<size_t> COMVIUSBApp::CountSensors(const Settings& settings) const
{
    // A second manager would disarm the sensors of the take.
    if (m_managerOfTake)
        return m_managerOfTake->GetCount();

    const TextServerScope texts{kTextModule, kLocalTextDatabase};
    CQN3USBDeviceManager manager{settings, {}};
    if (!manager.InitSDK())
        return std::nullopt;
    manager.ClearCallbacks();
    return manager.GetCount();
}

RunResult COMVIUSBApp::Run(int generation, const std::string& lastParams)
{
    if (std::exchange(m_running, true))
    {
        LogError("Dialog instance already in use.");
        return {};
    }
    const ScopeExit endRun{[this] { m_running = false; }};

    const TextServerScope texts{kTextModule, kLocalTextDatabase};
    if (FAILED(SetGeneration(generation)))
        return {};
    const Settings settings = m_settings;
    // No earlier image must be taken for the result of this run.
    DeleteFileA(settings.oemPath.c_str());
    m_request = ParseLastParams(lastParams, m_request);

    CQN3USBDeviceManager manager{settings, m_request};
    if (!manager.InitSDK())
    {
        LogError("Couldn't execute Run command: Couldn't initialize Ombrik SDK.");
        return {};
    }
    m_managerOfTake = &manager;
    const ScopeExit endTake{[this] { m_managerOfTake = nullptr; }};

    const HRESULT code = RunVerb(manager);
    return {code, code == S_OK && m_request.verb == Verb::Oem ? settings.oemPath : ""};
}

} // namespace omvi::usb
