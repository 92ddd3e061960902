#pragma once

#include "LastParams.h"
#include "Registry/DeviceManager.h"
#include "Settings.h"

namespace omvi
{

/// Runs the verbs and keeps the outcome of the last one.
class CDeviceQN3E
{
public:
    CDeviceQN3E(const Settings& settings, CDeviceManager& devices) : m_settings{settings}, m_devices{devices} {}

    /// S_OK when the verb is done, S_FALSE when it was cancelled or not done, or a failure. It does not throw.
    HRESULT Start(const CLastParams& request);

    /// The `RESULT` document.
    std::string GetResult() const;

    /// Ends the running verb as cancelled.
    void OnHostReleased() { m_hostReleased = true; }

private:
    const Settings& m_settings;
    CDeviceManager& m_devices;
    HRESULT m_lastResult = S_OK;
    bool m_hostReleased = false;
};

} // namespace omvi
