#pragma once

#include "Common/Config/ConfigFile.h"
#include "Common/Host/TelmaqConnector.h"

#include <cstdint>
#include <string>

namespace omvi
{

/// What identifies one sensor file, and what `config.xml` records about it.
struct CSensorCalibInfo
{
    uint16_t binning = 0;
    uint16_t sensorType = 0;
    uint32_t serialNo = 0;
    uint16_t version = 0;
    uint16_t revision = 0;
    uint32_t noOfQATests = 0;
    std::string dateLastQATest{};
    uint16_t calibrationType = 0;
    uint16_t slotNo = 0;
    uint32_t sensorHWVersion = 0;
    uint32_t totalExposures = 0;
};

/// Binning, two digits of type and six of serial number: the name of a sensor's files, without extension.
std::string SensorId(uint16_t binning, uint16_t sensorType, uint32_t serialNo);

/// The sensor files installed on this workstation: the sensor manager `QmTelmaq.Application` keeps the files, and
/// `INSTALLEDSENSORS` in `config.xml` says which calibration they stem from. The thread must have initialised COM.
class CInstalledSensors
{
public:
    /// `dataFolder` is the host's "DBDataPath", with its closing backslash.
    CInstalledSensors(std::string configFile, std::string dataFolder);

    HRESULT ConnectSensorManager();
    void ReleaseSensorManager();

    /// Whether the file for this binning, sensor and number of QA tests is installed. False while not connected.
    bool FindSensor(const CSensorCalibInfo& sensor, std::string& installedPath);

    /// Hands a sensor file to the sensor manager and records it. `installedPath` is set as soon as the manager has
    /// taken the file, so also when only the record could not be written.
    HRESULT InstallSensor(const std::string& sourceFile, const CSensorCalibInfo& sensor, std::string& installedPath);

    HRESULT WriteSensorRecord(const std::string& fileName, const CSensorCalibInfo& sensor);

private:
    ConfigFile m_config;
    std::string m_dataFolder;
    CTelmaqConnector m_manager;
};

} // namespace omvi
