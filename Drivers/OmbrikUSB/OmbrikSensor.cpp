#include "Drivers/OmbrikUSB/OmbrikSensor.h"

#include "Drivers/Common/FirmwareFiles.h"
#include "Drivers/Common/ImageDelivery.h"
#include "Drivers/Common/SensorDocuments.h"
#include "Drivers/OmbrikUSB/DeviceRecordAccess.h"
#include "Drivers/OmbrikUSB/Documents.h"
#include "Drivers/OmbrikUSB/FirmwareUpdater.h"

namespace omvi::ombrik
{
namespace
{

constexpr DISPID kOnFirmwareProgress = 2;

} // namespace

COmbrikSensor::COmbrikSensor()
{
    Check(CDomHelper{}.CreationResult());
}

COmbrikSensor::~COmbrikSensor()
{
    DisconnectDevice();
}

STDMETHODIMP COmbrikSensor::ConnectToDevicePath(BSTR devPath)
{
    return ComBoundary([&] {
        m_device->Connect(FromBstr(devPath));
        m_firmwareVersion = m_device->ReadFirmwareVersion().value_or(m_firmwareVersion);
        return S_OK;
    });
}

STDMETHODIMP COmbrikSensor::DisconnectDevice()
{
    return ComBoundary([&] {
        m_device->Disconnect();
        return S_OK;
    });
}

STDMETHODIMP COmbrikSensor::Initialize(LONG* result)
{
    if (!result)
        return E_POINTER;
    *result = 0;
    return m_device->IsArmed() ? S_FALSE : ReturnValue(result, [&] { return m_device->Initialize(); });
}

STDMETHODIMP COmbrikSensor::Uninitialize()
{
    return ComBoundary([&] {
        m_device->StopAcquisition();
        return S_OK;
    });
}

STDMETHODIMP COmbrikSensor::get_ImageStatus(LONG* pVal)
{
    return ReturnValue(pVal, [&] { return m_device->ImageStatus(); });
}

STDMETHODIMP COmbrikSensor::IsSensorConnected(VARIANT_BOOL* result)
{
    return ReturnValue(result, [&] { return m_device->ReadSerialNumber() != 0 ? VARIANT_TRUE : VARIANT_FALSE; });
}

STDMETHODIMP COmbrikSensor::get_SerialNumber(BSTR* pVal)
{
    return ReturnValue(pVal, [&] { return ToBstr(Serial()).Detach(); });
}

STDMETHODIMP COmbrikSensor::ReadImage(VARIANT* pVal, LONG* result)
{
    if (!pVal || !result)
        return E_POINTER;
    VariantInit(pVal);
    return ReadImageBoundary(kSensorProgId, [&] {
        if (!m_device->Channel())
            return E_FAIL;
        m_device->SendSettings(m_settings);
        SensorDevice::Frame frame;
        if (const HRESULT failure = m_device->ReadFrame(frame); failure != S_OK)
            return *result = failure;
        return DeliverImage({frame.pixels.data(), frame.width, frame.height}, Serial(), m_settings, *pVal, *result);
    });
}

STDMETHODIMP COmbrikSensor::ReadXMLData(short key, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    return ComBoundary([&] {
        if (const std::optional<std::string> text = ReadDocument(key))
            *pVal = ToBstr(*text).Detach();
        return S_OK;
    });
}

std::optional<std::string> COmbrikSensor::ReadDocument(short key)
{
    switch (key)
    {
    case SENSOR_INFO:
        return ReadSensorInfoDocument();
    case DEVICE_INFO:
        return ReadDeviceInfoDocument();
    case ACQUISITION_INFO:
        return WriteSettingsDocument(m_settings);
    default:
        return std::nullopt;
    }
}

std::string COmbrikSensor::ReadSensorInfoDocument()
{
    if (!m_device->Channel())
        return {};
    const std::optional<SensorInfo> info = m_device->ReadSensorInfo();
    return info ? BuildSensorInfoDocument(*info) : ErrorDocument(kOmbrikSensorInfoError);
}

std::string COmbrikSensor::ReadDeviceInfoDocument()
{
    const std::optional<DeviceRecord> record = ReadDeviceRecord(*m_device);
    if (!record)
        return ErrorDocument(kDeviceInfoError);
    m_firmwareVersion = record->firmwareRevision;
    return BuildDeviceInfoDocument(*record, kProductName);
}

STDMETHODIMP COmbrikSensor::WriteXMLData(short key, BSTR newVal)
{
    return ComBoundary([&] {
        switch (key)
        {
        case SENSOR_INFO:
            return WriteSensorInfo(FromBstr(newVal));
        case DEVICE_INFO:
            return WriteDeviceInfo(FromBstr(newVal));
        case ACQUISITION_INFO:
            return WriteSettings(FromBstr(newVal));
        default:
            return S_OK;
        }
    });
}

HRESULT COmbrikSensor::WriteSensorInfo(const std::string& text)
{
    if (m_device->IsArmed())
        m_device->StopAcquisition();
    const std::optional<SensorInfo> info = ParseSensorInfoDocument(text);
    return info && m_device->WriteSensorInfo(*info) ? S_OK : S_FALSE;
}

HRESULT COmbrikSensor::WriteDeviceInfo(const std::string& text)
{
    const std::optional<DeviceRecord> record = ParseDeviceInfoDocument(text);
    return record ? WriteDeviceRecord(*m_device, *record) : S_FALSE;
}

HRESULT COmbrikSensor::WriteSettings(const std::string& text)
{
    const std::optional<OmbrikSettings> settings = ReadSettingsDocument(text);
    if (settings)
        m_settings = *settings;
    // A failure here does no harm: they are sent again before each image.
    m_device->SendSettings(m_settings);
    return settings ? S_OK : S_FALSE;
}

STDMETHODIMP COmbrikSensor::GetOmbrikFirmware(IDispatch** Firmware)
{
    return QueryInterface(IID_IOmbrikFirmware, reinterpret_cast<void**>(Firmware));
}

STDMETHODIMP COmbrikSensor::get_Version(LONG* pVal)
{
    return ReturnValue(pVal, [&] { return m_firmwareVersion; });
}

STDMETHODIMP COmbrikSensor::GetFileVersion(BSTR FileName, LONG* pVal)
{
    return ReturnValue(pVal, [&] { return ReadImageFileVersion(FromBstr(FileName)); });
}

STDMETHODIMP COmbrikSensor::UpgradeFirmware(BSTR FileName, LONG* result)
{
    const auto progress = [&](long percent) { m_device->Events().Fire(kOnFirmwareProgress, percent); };
    return ReturnValue(result, [&] {
        *result = UNKNOWN_ERROR;
        return ombrik::UpgradeFirmware(*m_device, FromBstr(FileName), progress);
    });
}

STDMETHODIMP COmbrikSensor::get_DeviceName(BSTR* pVal)
{
    return ReturnValue(pVal, [&] { return ToBstr(m_device->Path()).Detach(); });
}

} // namespace omvi::ombrik
