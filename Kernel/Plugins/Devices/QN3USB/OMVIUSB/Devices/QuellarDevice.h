#pragma once

#include "Device.h"
#include "Settings.h"

#include "Common/Config/InstalledSensors.h"

namespace omvi::usb
{

/// A second-generation sensor. It carries its calibration in its flash memory, from which a sensor file for each
/// binning is installed when the sensor is first seen or has been tested again.
class CQN3USBQuellarDevice : public CQN3USBDevice
{
public:
    CQN3USBQuellarDevice(const Dispatch& sensor, const Settings& settings) : CQN3USBDevice{sensor}, m_settings{settings}
    {
    }

    bool Init() override;

private:
    void SetSerial(const std::string& text) override;

    bool InstallCalibration(const std::string& sensorInfo);
    std::vector<CSensorCalibInfo> FindMissingFiles(CInstalledSensors& installed, CSensorCalibInfo record);
    bool InstallFromFlash(CInstalledSensors& installed, const std::vector<CSensorCalibInfo>& missing);
    _variant_t ReadFlash();
    void NoteInstalledFile(const CSensorCalibInfo& record, const std::string& path);

    const Settings& m_settings;
};

} // namespace omvi::usb
