#include "Device.h"

#include "BaseException.h"
#include "SensorFiles.h"
#include "XmlDump.h"

#include <utility>

namespace omvi::usb
{
namespace
{

struct SensorState
{
    const char* name;
    UINT textId = 0;
};

/// By the value of `ImageStatus`.
constexpr SensorState kStates[] = {
    {"NOT implemented with this hardware"},
    {"No hardware or sensor attached / initialized."},
    {"Firmware not loaded in USB remote"},
    {"This sensor does not support AA (i.e., Brisal)"},
    {"Firmware is corrupt or old version"},
    {"Image is available in remote", IDS_XRAY_DETECTED},
    {"Remote is preparing for trigger (background averaging)", IDS_PREPARING},
    {"Remote is waiting for a trigger", IDS_WAITING_FOR_XRAY},
    {"Returned immediately after setting params in auto_acquire_set()"},
    {"AA_READY"},
    {"AA_PROCESSING"},
    {"No calibration file found"},
};

SensorState StateOf(long imageStatus)
{
    return imageStatus >= 0 && imageStatus < std::ssize(kStates) ? kStates[imageStatus]
                                                                 : SensorState{"Couldn't get state."};
}

} // namespace

CQN3USBDevice::CQN3USBDevice()
{
    LogInfo("Connecting Device...");
}

CQN3USBDevice::CQN3USBDevice(const Dispatch& sensor) : m_sensor{QueryDriver<OmbrikSensorDriver>(sensor)}
{
    LogInfo("Connecting Device...");
    if (!m_sensor)
    {
        LogError("Attaching to ombrik sensor interface failed.");
        throw CBaseException{IDS_SENSOR_INIT_FAILED, "Attaching to ombrik sensor interface failed"};
    }
    LogInfo("Successfully attached to ombrik sensor interface.");
}

CQN3USBDevice::~CQN3USBDevice()
{
    const HRESULT stopped = ComBoundary([this] {
        Disconnect();
        return S_OK;
    });
    if (FAILED(stopped))
        LogError("Device(%s) uninitialization failed.", m_serial.c_str());
    LogInfo("Device destroyed.");
}

void CQN3USBDevice::UnInit()
{
    if (!m_initialized)
        return;
    if (m_sensor)
        m_sensor.Uninitialize();
    LogInfo("Device (%s) uninitialized.", m_serial.c_str());
    ForgetSensor();
}

void CQN3USBDevice::FollowSwap()
{
    if (!m_initialized || !IsSwapped())
        return;
    LogInfo("Sensor (%s) has been replaced by another.", m_serial.c_str());
    // Disarming would discard an image that the new sensor has taken already.
    if (IsImageAvailable())
        ForgetIdentity();
    else
        UnInit();
}

void CQN3USBDevice::Disconnect()
{
    if (std::exchange(m_disconnected, true))
        return;
    LogInfo("Device (%s) disconnected.", m_serial.c_str());
    if (m_sensor)
        m_sensor.Uninitialize();
    ForgetSensor();
}

bool CQN3USBDevice::Wraps(const Dispatch& sensor) const
{
    return m_sensor && m_sensor.Object() == QueryDriver<OmbrikSensorDriver>(sensor).Object();
}

std::string CQN3USBDevice::GetStateDescription() const
{
    return Format("Device with sensor (%s):\r\n%s.\r\n", m_serial.c_str(), StateOf(GetImageStatus()).name);
}

std::string CQN3USBDevice::GetStateText()
{
    const UINT textId = StateOf(GetImageStatus()).textId;
    return textId != 0 ? "Sensor " + GetSerial() + ": " + Text(textId) + "\r\n" : "";
}

std::string CQN3USBDevice::GetSerial()
{
    if (!HasSerial() && m_sensor)
        SetSerial(m_sensor.GetSerialNumber());
    return m_serial;
}

std::string CQN3USBDevice::GetCalibrationFile()
{
    if (m_calibrationFile.empty())
        m_calibrationFile = FindCalibrationFile();
    return m_calibrationFile;
}

std::string CQN3USBDevice::FindCalibrationFile()
{
    return GetInstalledSensorFile(GetSerial());
}

void CQN3USBDevice::Identify()
{
    ForgetSensor();
    LogInfo("Init sensor (%s)...", GetSerial().c_str());
    if (const OmbrikFirmwareDriver firmware = m_sensor.GetOmbrikFirmware())
        LogInfo("Sensor firmware version: %ld", firmware.GetVersion());
    if (!HasSerial())
        Fail(IDS_SENSOR_INIT_FAILED, Format("Sensor isn't correctly connected. Couldn't retrieve sensor serial (%s).",
                                            m_sensor.GetSerialNumber().c_str()));
}

std::string CQN3USBDevice::ReadSensorInfo(const char* logTitle) const
{
    const std::string text = m_sensor.ReadXMLData(SENSOR_INFO);
    CDOMDocument2Ex document;
    LogInfo("%s%s", logTitle, SUCCEEDED(document.LoadXML(text)) ? DumpXml(document).c_str() : "\nEMPTY");
    return text;
}

void CQN3USBDevice::SetInitialized(std::string extension)
{
    m_extension = std::move(extension);
    m_initialized = true;
    LogInfo("Device (%s) initialized.", m_serial.c_str());
}

std::string CQN3USBDevice::MakeExtension(const std::string& settings, const std::string& sensorInfo)
{
    return "<EXTENSION>" + settings + sensorInfo + "</EXTENSION>";
}

bool CQN3USBDevice::HasSerial() const
{
    return !EqualsIgnoreCase(m_serial, kNoSerial);
}

void CQN3USBDevice::ForgetIdentity()
{
    m_serial = kNoSerial;
    m_calibrationFile.clear();
}

void CQN3USBDevice::ForgetSensor()
{
    m_initialized = false;
    ForgetIdentity();
}

} // namespace omvi::usb
