#pragma once

#include "Road.h"

#include "Simulators/Host/HostedPlugin.h"
#include "Simulators/Host/SimulatedHost.h"

namespace omvi::endurance
{

/// Someone who takes X-rays in VANTIRO with one of the plug-ins.
class PluginUser
{
public:
    PluginUser(host::SimulatedHost& host, std::string progId, host::Request request = {});

    /// A standard take into an empty exam. `whenReady` runs once, if the plug-in comes to ask for the exposure.
    Attempt Take(const Step& whenReady);

    /// The host no longer lets go of the plug-in after a take. Gives its process.
    DWORD KeepPlugin();

    /// These, and the ways in which the host can turn an image down.
    std::vector<Fault> WithHostRefusals(std::vector<Fault> faults);

private:
    host::SimulatedHost& m_host;
    const std::string m_progId;
    const host::Request m_request;
    std::optional<host::HostedPlugin> m_plugin;
    bool m_keepsPlugin = false;
};

/// What the take dialogs of all plug-ins say when the user is to expose.
inline constexpr char kReadyText[] = "Warte auf Aufnahme";

} // namespace omvi::endurance
