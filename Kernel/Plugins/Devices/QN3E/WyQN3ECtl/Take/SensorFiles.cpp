#include "Take/SensorFiles.h"

#include "Base/ControlLog.h"
#include "Base/Files.h"
#include "Base/Settings.h"
#include "Common/Host/OptionsManager.h"
#include "Platform/File.h"
#include "Take/IOImage.h"
#include "WyXml.h"

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kBinnings[] = {1, 2};

Dispatch CreateConverter()
try
{
    return Dispatch::Create("QuellarCal.CalibFlashConverter");
}
catch (const ComError&)
{
    WriteControlLog(Level::Error, "Could not access Quellar Calibration server!");
    return {};
}

long CallFlashToKGF(const Dispatch& converter, const _variant_t& flashImage, const std::string& target,
                    uint16_t binning)
{
    constexpr DISPID kFlashToKGF = 2004;
    return converter.Call<long>(kFlashToKGF, flashImage, target, binning);
}

/// [KGF] can name, for a sensor type, a file that is converted in place of what was received.
std::string GetFlashFileOverride(uint16_t sensorType)
{
    return ReadSetting("KGF", std::to_string(sensorType));
}

void UpdateImageDescription(const std::string& path, CInstalledSensors& installed)
{
    CDOMDocument2Ex description;
    if (!description.Load(path))
        return;
    const XmlElement element = description.selectSingleNode("//IMAGEDESCRIPTION/SENSOR");
    std::string sensorFile;
    if (!element || (description.GetAttributeString(element, "kgffullpath", sensorFile) && !sensorFile.empty()))
        return;

    const auto number = [&](const char* attribute) {
        long value = 0;
        description.GetAttributeLong(element, attribute, value);
        return static_cast<uint32_t>(value);
    };
    const CSensorCalibInfo sensor{.binning = static_cast<uint16_t>(number("binning")),
                                  .sensorType = static_cast<uint16_t>(number("sensortype")),
                                  .serialNo = number("serialno"),
                                  .noOfQATests = number("noofqatests")};
    if (!installed.FindSensor(sensor, sensorFile))
        WriteControlLog(Level::Error, "No calibration data available for sensor %02d%06u", sensor.sensorType,
                        sensor.serialNo);
    else if (!description.SetAttribute(element, "kgffullpath", ToVariant(sensorFile)) || !description.Save(path))
        WriteControlLog(Level::Error, "Couldn't save update of image description");
}

} // namespace

HostPaths AskHostPaths()
{
    const ComApartment apartment;
    const COptionsManagerDriver options = COptionsManagerDriver::TryCreate();
    const std::string folder = options ? options.GetComponentFolder() : "";
    WriteControlLog(Level::Information, "Pluginfolder: %s", folder.c_str());
    return options ? HostPaths{folder + "config.xml", options.GetText("DBDataPath")} : HostPaths{};
}

ByBinning ConvertToSensorFiles(ByteView flashImage, const CalibId& sensor, const std::string& folder)
{
    ByBinning names;
    const Dispatch converter = CreateConverter();
    if (!converter)
        return names;
    try
    {
        const std::string overrideFile = GetFlashFileOverride(sensor.sensorType);
        const _variant_t input =
            overrideFile.empty() ? ToVariant(flashImage) : ToVariant(ByteView{ReadWholeFile(overrideFile)});
        for (const uint16_t binning : kBinnings)
        {
            const std::string name = SensorId(binning, sensor.sensorType, sensor.serialNo) + ".kgf";
            const std::string target = PathIn(folder, name);
            if (const long result = CallFlashToKGF(converter, input, target, binning); result != 0)
            {
                WriteControlLog(Level::Error, "Could not save %s. Error: %ld", target.c_str(), result);
                continue;
            }
            names[binning - 1] = name;
            WriteControlLog(Level::Information, "Saved KGF file: %s", name.c_str());
        }
    }
    catch (const ComError& error)
    {
        WriteControlLog(Level::Exception, "%s", *error.what() ? error.what() : "unknown error");
    }
    catch (const std::exception& exception)
    {
        WriteControlLog(Level::Exception, "KFG file conversion exception, cause %s!", exception.what());
    }
    catch (...)
    {
        WriteControlLog(Level::Exception, "Exception during KGF file conversion!");
    }
    return names;
}

ByBinning InstallSensorFiles(const ByBinning& names, const CalibId& sensor, const std::string& folder,
                             const HostPaths& paths)
{
    ByBinning installedPaths;
    CInstalledSensors installed{paths.configFile, paths.dataFolder};
    for (const uint16_t binning : kBinnings)
    {
        if (names[binning - 1].empty())
            continue;
        const std::string source = PathIn(folder, names[binning - 1]);
        WriteControlLog(Level::Information, "Installing %s", source.c_str());
        const CSensorCalibInfo record{.binning = binning,
                                      .sensorType = sensor.sensorType,
                                      .serialNo = sensor.serialNo,
                                      .version = sensor.version,
                                      .revision = sensor.revision,
                                      .noOfQATests = sensor.noOfQATests};
        if (const HRESULT result = installed.InstallSensor(source, record, installedPaths[binning - 1]); FAILED(result))
            WriteControlLog(Level::Error, "Could not install %s. Error: 0x%08lx", source.c_str(), result);
    }
    return installedPaths;
}

void ConnectSensorManager(CInstalledSensors& installed, const char* purpose)
{
    if (FAILED(installed.ConnectSensorManager()))
        WriteControlLog(Level::Error, "Couldn't init Sensormanager calib file %s procedure", purpose);
    else
        WriteControlLog(Level::Information, "Successfully created Sensormanager instance");
}

void UpdateImageDescriptions(const std::string& folder, const HostPaths& paths)
{
    CInstalledSensors installed{paths.configFile, paths.dataFolder};
    ConnectSensorManager(installed, "update");
    for (const uint16_t partImageNo : {1, 2})
        UpdateImageDescription(DescriptionPath(folder, partImageNo), installed);
}

} // namespace omvi::ctl
