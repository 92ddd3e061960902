#pragma once

#include "Request.h"
#include "Settings.h"

#include <optional>

namespace omvi::usb
{

class CQN3USBDeviceManager;

struct RunResult
{
    HRESULT code = E_FAIL;
    std::string oemPath{}; ///< Only after an OEM take that wrote its image.
};

/// What the library keeps between its calls. A take dispatches messages, so any call may arrive in the middle of one:
/// each run therefore has settings and a device manager of its own.
class COMVIUSBApp
{
public:
    COMVIUSBApp();

    HRESULT SetGeneration(int generation);

    /// The `PLUGIN_INFO` document; none without drivers. A failed `SetGeneration` leaves the sensors to be asked for
    /// under what it and earlier ones have loaded.
    std::optional<std::string> GetReserved() const;

    RunResult Run(int generation, const std::string& lastParams);

private:
    std::optional<size_t> CountSensors(const Settings& settings) const;

    Settings m_settings;
    Request m_request;
    bool m_running = false;
    const CQN3USBDeviceManager* m_managerOfTake = nullptr;
};

} // namespace omvi::usb
