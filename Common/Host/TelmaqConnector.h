#pragma once

#include "Platform/Dispatch.h"

namespace omvi
{

/// The maker's X-ray test and sensor-management program.
class CTelmaqDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    /// Negative when the program did not take the file.
    SCODE InstallSensorFile(const std::string& fullPath) const { return Call<SCODE>(2, fullPath); }

    /// The path of a sensor's installed file; empty when there is none.
    std::string GetInstalledSensorFile(const std::string& sensorId) const { return Call<std::string>(3, sensorId); }

    std::string NormalizeName(const std::string& name) const { return Call<std::string>(6, name); }
};

/// A connection to the sensor-management program, for as long as this lives.
class CTelmaqConnector
{
public:
    /// Takes the running program, or else starts one. Does nothing when connected.
    HRESULT Connect();

    bool IsConnected() const { return bool{m_driver}; }
    const CTelmaqDriver& Driver() const { return m_driver; }

    /// A device's network name as the program would spell it; empty when it is invalid or the program is not there.
    std::string NormalizeName(const std::string& name);

private:
    CTelmaqDriver m_driver;
};

} // namespace omvi
