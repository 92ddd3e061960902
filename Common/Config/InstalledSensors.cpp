#include "Common/Config/InstalledSensors.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "WyXml.h"

#include <algorithm>

namespace omvi
{
namespace
{

bool HasValidBinning(const CSensorCalibInfo& sensor)
{
    return sensor.binning == 1 || sensor.binning == 2;
}

std::string IdOf(const CSensorCalibInfo& sensor)
{
    return SensorId(sensor.binning, sensor.sensorType, sensor.serialNo);
}

XmlElement FindRecord(const CDOMDocument2Ex& config, const std::string& fileName)
{
    return config.selectSingleNode("/CONFIG/INSTALLEDSENSORS/SENSOR[@identification=" + StoredXPathLiteral(fileName) +
                                   "]");
}

XmlElement FindOrAddRecord(CDOMDocument2Ex& config, const std::string& fileName)
{
    if (XmlElement record = FindRecord(config, fileName))
        return record;
    XmlNode list = config.selectSingleNode("/CONFIG/INSTALLEDSENSORS");
    if (!list)
        list = config.InsertDataNode({}, "INSTALLEDSENSORS");
    return list ? config.InsertDataNode(list, "SENSOR") : XmlNode{};
}

} // namespace

std::string SensorId(uint16_t binning, uint16_t sensorType, uint32_t serialNo)
{
    return Format("%d%02d%06d", binning, sensorType, static_cast<int32_t>(serialNo));
}

CInstalledSensors::CInstalledSensors(std::string configFile, std::string dataFolder)
    : m_config{std::move(configFile)}, m_dataFolder{std::move(dataFolder)}
{
}

HRESULT CInstalledSensors::ConnectSensorManager()
{
    return m_manager.Connect();
}

void CInstalledSensors::ReleaseSensorManager()
{
    m_manager = {};
}

bool CInstalledSensors::FindSensor(const CSensorCalibInfo& sensor, std::string& installedPath)
{
    CDOMDocument2Ex config;
    if (!m_manager.IsConnected() || !HasValidBinning(sensor) || !m_config.Load(config))
        return false;

    // A sensor that has been tested again since has a newer calibration than the installed one.
    long qaTests = 0;
    if (!config.GetAttributeLong(FindRecord(config, IdOf(sensor) + ".kgf"), "noofqatests", qaTests) ||
        static_cast<uint32_t>(qaTests) != sensor.noOfQATests)
        return false;

    const HRESULT asked = ComBoundary([&] {
        installedPath = m_manager.Driver().GetInstalledSensorFile(IdOf(sensor));
        return S_OK;
    });
    return SUCCEEDED(asked) && !installedPath.empty();
}

HRESULT CInstalledSensors::InstallSensor(const std::string& sourceFile, const CSensorCalibInfo& sensor,
                                         std::string& installedPath)
{
    if (!FileExists(sourceFile) || !HasValidBinning(sensor))
        return E_INVALIDARG;
    return ComBoundary([&] {
        Check(ConnectSensorManager());
        Check(m_manager.Driver().InstallSensorFile(sourceFile));
        installedPath = m_dataFolder + "Sensors\\" + IdOf(sensor) + ".kgf";
        return WriteSensorRecord(FileNameOf(sourceFile), sensor);
    });
}

HRESULT CInstalledSensors::WriteSensorRecord(const std::string& fileName, const CSensorCalibInfo& sensor)
{
    const auto number = [](uint32_t value) { return std::to_string(static_cast<int32_t>(value)); };
    const std::pair<const char*, std::string> attributes[] = {
        {"identification", fileName},
        {"version", number(sensor.version)},
        {"revision", number(sensor.revision)},
        {"sensortype", number(sensor.sensorType)},
        {"serialno", number(sensor.serialNo)},
        {"noofqatests", number(sensor.noOfQATests)},
        {"datelastqatest", sensor.dateLastQATest},
        {"binning", number(sensor.binning)},
        {"calibrationtype", number(sensor.calibrationType)},
        {"slotno", number(sensor.slotNo)},
        {"sensorhwversion", number(sensor.sensorHWVersion)},
        {"totalexposures", number(sensor.totalExposures)},
    };
    const bool saved = m_config.Change([&](CDOMDocument2Ex& config) {
        const XmlElement record = FindOrAddRecord(config, fileName);
        return record && std::ranges::all_of(attributes, [&](const auto& attribute) {
                   return config.SetAttribute(record, attribute.first, ToVariant(attribute.second));
               });
    });
    return saved ? S_OK : E_FAIL;
}

} // namespace omvi
