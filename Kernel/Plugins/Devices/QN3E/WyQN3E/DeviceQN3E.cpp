#include "DeviceQN3E.h"

#include "Details/DetailsVerbs.h"
#include "Log.h"
#include "Network/NetworkVerbs.h"
#include "Take/Simulation.h"
#include "Take/TakeVerbs.h"
#include "Update/UpdateVerb.h"

#include "Common/Plugin/PluginDocuments.h"
#include "Platform/Com.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi
{
namespace
{

using Operation = HRESULT (*)(VerbContext&);

struct VerbOperation
{
    Verb verb;
    Operation real;
    Operation simulated = nullptr; ///< In its place, when the settings ask for the simulation.
    bool changesNetwork = false;   ///< What the devices have announced is then out of date.
};

constexpr VerbOperation kOperations[] = {
    {Verb::Standard, DoStandard, DoSimulation},
    {Verb::Acceptance, DoService, DoSimulationConst},
    {Verb::Constancy, DoService, DoSimulationConst},
    {Verb::Service, DoServiceDialog, DoSimulationService},
    {Verb::Oem, DoOEM},
    {Verb::Template, DoTemplate},
    {Verb::ConfigureName, ConfigureName, nullptr, true},
    {Verb::ConfigureNetwork, ConfigureNetwork, nullptr, true},
    {Verb::AddNewModality, AddNewModality, nullptr, true},
    {Verb::DeleteModality, DeleteModality, nullptr, true},
    {Verb::ShowDetails, ShowDetails},
    {Verb::ShowDetailsExt, ShowDetailsExt},
    {Verb::SoftwareUpdate, DoSWUpdate},
};

HRESULT RunVerb(VerbContext& context)
try
{
    const auto operation = std::ranges::find(kOperations, context.request.verb, &VerbOperation::verb);
    if (operation == std::end(kOperations))
        return E_NOTIMPL;
    const bool simulate = operation->simulated && context.settings.IsSimulation();
    const HRESULT result = simulate ? operation->simulated(context) : operation->real(context);
    if (operation->changesNetwork)
        context.devices.RestartBrowser();
    return result;
}
catch (...)
{
    LogError("CDeviceQN3E::Start() failed with an exception: %s", CaughtError().what());
    return E_FAIL;
}

} // namespace

HRESULT CDeviceQN3E::Start(const CLastParams& request)
{
    LogInformation("CDeviceQN3E::Start() WyQN3E Plugin called. Device id='%s'", request.deviceId.c_str());
    m_hostReleased = false;
    m_lastResult = S_OK;
    VerbContext context{m_settings, m_devices, request, m_hostReleased};
    return m_lastResult = RunVerb(context);
}

std::string CDeviceQN3E::GetResult() const
{
    XmlAttributes result;
    if (!m_settings.oemResultFile.empty())
        result.emplace_back("fullpath", m_settings.oemResultFile);
    result.emplace_back("errcode", Format("0x%08x", Hex(m_lastResult)));
    return MakeResultDocument(result);
}

} // namespace omvi
