#include "SensorFiles.h"

#include "PluginLog.h"

#include "Common/Host/TelmaqConnector.h"
#include "Platform/File.h"
#include "Platform/GlobalBlock.h"

#include "QmSensor.h"

namespace omvi::usb
{

std::string GetInstalledSensorFile(const std::string& serial)
try
{
    LogInfo("Serial number = %s.", serial.c_str());
    CTelmaqConnector manager;
    Check(manager.Connect());
    return manager.Driver().GetInstalledSensorFile(serial);
}
catch (const ComError&)
{
    return {};
}

bool InstallSensorFile(const std::string& serial, const std::string& path)
try
{
    LogInfo("Installing sensor file: %s for sensor (%s).", path.c_str(), serial.c_str());
    CTelmaqConnector manager;
    Check(manager.Connect());
    return FileExists(path) && SUCCEEDED(manager.Driver().InstallSensorFile(path));
}
catch (const ComError&)
{
    return false;
}

std::optional<std::string> ReadSensorName(const std::string& path)
{
    // All that the preprocessing is going to read, so that a damaged file shows before the exposure.
    using namespace SensorFlag;
    SF_SensorRecord record{};
    if (SF_ReadSensorFile(path.c_str(), &record, kKindKgf | kAnyIdentity | kAnyName | kData | kBlobItem) !=
        SensorError::kNone)
        return std::nullopt;
    const GlobalBlock gains = GlobalBlock::Adopt(record.hData);
    const GlobalBlock defects = GlobalBlock::Adopt(record.hBlobItem);
    return std::string{FieldText(record.SensorName)};
}

} // namespace omvi::usb
