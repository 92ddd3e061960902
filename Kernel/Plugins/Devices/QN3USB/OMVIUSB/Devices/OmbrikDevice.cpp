#include "OmbrikDevice.h"

#include "AcquisitionSettings.h"
#include "BaseException.h"
#include "SensorFiles.h"

#include "Platform/WaitCursor.h"

#include "WySensorDownload.h"

namespace omvi::usb
{
namespace
{

struct NumberSetting
{
    const char* element;
    const char* key;
    int fallback;
};

constexpr NumberSetting kTriggerSettings[] = {
    {"auto_thresh", "AutoThreshold", 15},
    {"auto_count", "AutoThresholdCount", 40},
    {"reset_time", "ResetTime", 410},
};

/// The path of the downloaded file. The download tells the user itself why there is none.
std::optional<std::string> Download(const std::string& serial)
{
    const WaitCursor hourglass;
    CSensorDownload download{0};
    download.SetPath(CSensorDownload::GetTempPathA());
    return download.Process(serial) ? std::optional{download.GetSensorFile()} : std::nullopt;
}

} // namespace

bool CQN3USBOmbrikDevice::Init()
{
    Identify();
    if (GetCalibrationFile().empty())
        OfferDownload();

    const std::string sensorInfo = ReadSensorInfo("SENSOR_INFO");
    AcquisitionSettings acquisition{Sensor(), m_ini};
    for (const auto& [element, key, fallback] : kTriggerSettings)
        acquisition.SetNumber(element, m_ini.ReadInt(kSettingsSection, key, fallback));
    const std::string settingsText = acquisition.Store();
    acquisition.Log("ACQUISTION_INFO");

    if (!Sensor().Initialize())
        Fail(IDS_SENSOR_INIT_FAILED, "Failed to initialize the sensor.");
    SetInitialized(MakeExtension(settingsText, sensorInfo));
    return true;
}

std::string CQN3USBOmbrikDevice::FindCalibrationFile()
{
    const std::string serial = GetSerial();
    const std::string path = GetInstalledSensorFile(serial);
    const std::optional<std::string> name = ReadSensorName(path);
    m_fileIsForeign = name && !EqualsIgnoreCase(*name, serial);
    if (!name)
        LogWarning("Couldn't find calibration file for sensor (%s).", serial.c_str());
    else if (m_fileIsForeign)
        LogWarning("Sensor serialnumber doesn't match calibration-file serialnumber. Sensor serialnumber: %s. "
                   "Calibration-file serialnumber: %s",
                   serial.c_str(), name->c_str());
    return name && !m_fileIsForeign ? path : "";
}

bool CQN3USBOmbrikDevice::IsSwapped()
{
    // An empty cable reports the number 0.
    const std::string current = Sensor().GetSerialNumber();
    return LeadingInt(current) != 0 && current != GetSerial();
}

void CQN3USBOmbrikDevice::OfferDownload()
{
    const std::string serial = GetSerial();
    const Message question{
        .textId = IDS_ASK_FOR_DOWNLOAD,
        .details =
            Format("Couldn't find calibration file for sensor (%s). Proceeding with initialization...", serial.c_str()),
        .endsTake = false,
        .style = MB_YESNO | MB_ICONWARNING};
    if (m_ask(question) != IDYES)
        return;

    const std::string subject = serial + (m_fileIsForeign ? "." : "");
    const std::optional<std::string> file = Download(serial);
    if (!file)
        LogError("Couldn't download sensor calibration file for sensor %s", subject.c_str());
    else if (InstallSensorFile(serial, *file))
    {
        LogInfo("Sensor succesfully installed %s", subject.c_str());
        SetCalibrationFile(FindCalibrationFile());
    }
    else
    {
        LogError("Couldn't install downloaded sensor %s", subject.c_str());
        m_ask({.textId = static_cast<UINT>(m_fileIsForeign ? IDS_SENSOR_INIT_FAILED : IDS_INSTALL_FAILED),
               .text = "Failure while installing sensor.",
               .endsTake = false,
               .style = MB_ICONEXCLAMATION});
    }
}

} // namespace omvi::usb
