#pragma once

#include "DeviceQN3E.h"
#include "LastParams.h"
#include "Registry/DeviceManager.h"
#include "Settings.h"

#include <string_view>

namespace omvi
{

/// The plug-in program: a COM local server without a window of its own. All of it runs on the main thread.
class CWyQN3EApp
{
public:
    /// The program from its start to its end; returns the exit code.
    int Main(std::string_view commandLine);

    // What the automation object asks of it.

    const Settings& GetSettings() const { return m_settings; }
    CDeviceManager& Devices() { return m_devices; }
    CDeviceQN3E& Device() { return m_device; }
    void SetRequest(CLastParams request) { m_request = std::move(request); }

    /// Runs the request. The takes that VANTIRO does not wait for only start here, and run from the message loop.
    HRESULT Run();

private:
    int RegisterOrServe(std::string_view commandLine);
    bool InitInstance();
    void ExitInstance();

    void OnThreadMessage(UINT message);
    HRESULT RunVerb();
    void OnPluginRun();
    void OnPlugInCloseProgramPI();
    void OnPlugInCloseProgramPI_QmConst();

    Settings m_settings;
    CDeviceManager m_devices{m_settings};
    CDeviceQN3E m_device{m_settings, m_devices};
    CLastParams m_request;
};

} // namespace omvi
