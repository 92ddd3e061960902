#include "QuellarDevice.h"

#include "AcquisitionSettings.h"
#include "BaseException.h"
#include "SensorInfoReader.h"
#include "SerialNumber.h"

#include "Platform/File.h"
#include "Platform/SafeArray.h"
#include "Platform/WaitCursor.h"

namespace omvi::usb
{
namespace
{

constexpr long kTriggerMode = 225;
constexpr size_t kFlashHeaderSize = 32;

void DeleteTemporaryFile(const std::string& path)
{
    if (!DeleteFileA(path.c_str()) && FileExists(path))
        LogWarning("Couldn't delete temporary calibration file (%s).", path.c_str());
}

} // namespace

bool CQN3USBQuellarDevice::Init()
{
    Identify();
    const std::string sensorInfo = ReadSensorInfo("SENSOR_INFO read from sensor");
    AcquisitionSettings acquisition{Sensor(), m_settings.Ini()};
    acquisition.SetNumber("binned_mode", m_settings.hwBinning == 2 ? kBinnedMode : kUnbinnedMode);
    acquisition.SetNumber("trig_mode", kTriggerMode);
    const std::string settingsText = acquisition.Store();

    if (!Sensor().Initialize())
    {
        LogWarning("Sensor init returned with FALSE.");
        return false;
    }
    acquisition.Log("ACQUISITION_INFO written to sensor");
    if (!InstallCalibration(sensorInfo))
        LogWarning("Failed to install calibration data.");
    SetInitialized(MakeExtension(settingsText, sensorInfo));
    return true;
}

void CQN3USBQuellarDevice::SetSerial(const std::string& text)
{
    if (const std::optional<std::string> serial = CheckQuellarSerial(text))
        CQN3USBDevice::SetSerial(*serial);
}

bool CQN3USBQuellarDevice::InstallCalibration(const std::string& sensorInfo)
{
    const std::optional<CSensorCalibInfo> record = CSensorInfoReader{sensorInfo}.Parse();
    if (!record)
    {
        LogError("Couldn't create object from sensor xml info.");
        return false;
    }
    CInstalledSensors installed{m_settings.componentFolder + "config.xml", m_settings.dbDataPath};
    if (const HRESULT connected = installed.ConnectSensorManager(); FAILED(connected))
    {
        LogError("Sensor manager connect returned with error: '0x%08lX'", connected);
        return false;
    }
    const std::vector<CSensorCalibInfo> missing = FindMissingFiles(installed, *record);
    return missing.empty() || InstallFromFlash(installed, missing);
}

std::vector<CSensorCalibInfo> CQN3USBQuellarDevice::FindMissingFiles(CInstalledSensors& installed,
                                                                     CSensorCalibInfo record)
{
    std::vector<CSensorCalibInfo> missing;
    for (const uint16_t binning : {1, 2})
    {
        record.binning = binning;
        if (std::string path; installed.FindSensor(record, path))
        {
            LogInfo("Calibration data (binning '%d') has been found for sensor '%s'.", binning, GetSerial().c_str());
            NoteInstalledFile(record, path);
        }
        else
        {
            LogInfo("Calibration data (binning '%d') needs to be installed for sensor '%s'.", binning,
                    GetSerial().c_str());
            missing.push_back(record);
        }
    }
    return missing;
}

bool CQN3USBQuellarDevice::InstallFromFlash(CInstalledSensors& installed, const std::vector<CSensorCalibInfo>& missing)
try
{
    const WaitCursor hourglass;
    const _variant_t flash = ReadFlash();
    const auto converter = TryCreateDriver<CalibConverterDriver>();
    if (!converter)
        Fail(IDS_SENSOR_INIT_FAILED, "Couldn't convert calibration data. Couldn't create converter.");

    bool allInstalled = true;
    for (const CSensorCalibInfo& record : missing)
    {
        const std::string file = Format("%s%d%s.kgf", TempFolder().c_str(), record.binning, GetSerial().c_str());
        const ScopeExit deleteFile{[&] { DeleteTemporaryFile(file); }};
        if (converter.FlashToKGF(flash, file, static_cast<short>(record.binning)) != 0)
            Fail(IDS_SENSOR_INIT_FAILED, "Couldn't convert calibration data.");
        if (std::string path; SUCCEEDED(installed.InstallSensor(file, record, path)))
        {
            LogInfo("Calibration data (binning %s) has been installed.", record.binning == 1 ? "1" : "'2'");
            NoteInstalledFile(record, path);
        }
        else
            allInstalled = false;
    }
    return allInstalled;
}
catch (...)
{
    if (m_settings.Ini().ReadInt(kSettingsSection, "CALIB", 0) != 0)
        ShowMessage(
            m_settings, nullptr,
            {.text = Format("Exception caught while reading calib information from sensor '%s'", GetSerial().c_str())});
    LogWarning("Couldn't install calibration data..");
    LogWarning("Couldn't install calibration data.=> Caught exception during sensor initialization.");
    return false;
}

_variant_t CQN3USBQuellarDevice::ReadFlash()
{
    const std::string serial = GetSerial();
    const auto calibration = QueryDriver<QuellarCalibDriver>(Sensor());
    if (!calibration)
        Fail(IDS_SENSOR_INIT_FAILED, Format("Couldn't get calibration data from sensor (%s).", serial.c_str()));

    _variant_t header;
    long size = 0;
    calibration.ReadCalibHeader(header, size);
    LogInfo("QuellarCalib.ReadCalibHeader() returned %ld.", size);
    const ArrayView array = ArrayView::Of(header);
    if (array.sizes.size() != 1 || array.elementSize != 1 || array.bytes.size() < kFlashHeaderSize)
        Fail(IDS_SENSOR_INIT_FAILED, Format("Couldn't read calibration data header. Sensor (%s).", serial.c_str()));

    _variant_t image;
    calibration.ReadCalib(image, size);
    LogInfo("QuellarCalib.ReadCalib for sensor %s returned %ld.", serial.c_str(), size);
    return image;
}

void CQN3USBQuellarDevice::NoteInstalledFile(const CSensorCalibInfo& record, const std::string& path)
{
    if (record.binning == m_settings.hwBinning)
        SetCalibrationFile(path);
}

} // namespace omvi::usb
