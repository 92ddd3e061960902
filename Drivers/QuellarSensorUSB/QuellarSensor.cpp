#include "QuellarSensor.h"

#include "CalibrationReadOut.h"
#include "DeviceCommands.h"
#include "DeviceInfo.h"
#include "Drivers/Common/FirmwareFiles.h"
#include "Drivers/Common/ImageDelivery.h"
#include "FieldUpgradeFiles.h"
#include "FirmwareUpdater.h"
#include "FrameRead.h"
#include "Platform/SafeArray.h"
#include "SensorInfo.h"

namespace omvi::quellar
{
namespace
{

using Lease = SensorDevice::Lease;

constexpr DISPID kOnStatusChanged = 1;
constexpr DISPID kOnQuellarFirmwareProgress = 1;

enum UpgradeKey : short
{
    kHeaderImage = 1,
    kRawImage = 2,
    kFieldUpgradeFile = 3,
};

/// What `UpgradeFirmware` returns for a field-upgrade file that it cannot split. It is not a failure code.
constexpr HRESULT kNotSplit = 2;

/// For a method that always succeeds.
template <class Action>
HRESULT Run(Action action) noexcept
{
    return ComBoundary([&] {
        action();
        return S_OK;
    });
}

BSTR NewBstr(std::string_view text)
{
    return ToBstr(text).Detach();
}

HRESULT GiveCalibration(const std::optional<Bytes>& bytes, VARIANT& array, long& size)
{
    if (!bytes)
        return E_FAIL;
    array = MakeArray(VT_I1, {bytes->size()}, *bytes).Detach();
    size = static_cast<long>(bytes->size());
    return S_OK;
}

HRESULT RunFieldUpgrade(CFirmwareUpdater& updater, const std::string& path, long& result)
{
    const auto texts = UnpackFieldUpgrade(path);
    result = texts ? updater.FieldUpgrade(*texts) : FILE_READ_FAIL;
    if (result == SUCCESS)
        DeleteFieldUpgradeFiles();
    return texts ? S_OK : kNotSplit;
}

} // namespace

CQuellarSensor::CQuellarSensor()
    : m_device{std::make_shared<SensorDevice>(
          [events = m_sensorEvents](long status) { events->Fire(kOnStatusChanged, status); })}
{
}

CQuellarSensor::~CQuellarSensor()
{
    CQuellarSensor::DisconnectDevice();
}

HRESULT CQuellarSensor::ConnectToDevicePath(BSTR devicePath)
{
    return Run([&] {
        m_devicePath = FromBstr(devicePath);
        m_device->Connect(m_devicePath);
        OpenAndReadVersion();
    });
}

HRESULT CQuellarSensor::DisconnectDevice()
{
    return Run([&] { m_device->Disconnect(); });
}

HRESULT CQuellarSensor::get_ImageStatus(long* status)
{
    return ReturnValue(status, [&] { return m_device->GetImageStatus(); });
}

HRESULT CQuellarSensor::ReadImage(VARIANT* image, long* result)
{
    if (!image || !result)
        return E_POINTER;
    VariantInit(image);
    return ReadImageBoundary(kVersionedProgId, [&] {
        if (!m_device->IsConnected())
            return E_FAIL;
        RawImage raw;
        *result = ReadFrame(*m_device, raw);
        return *result != S_OK ? *result
                               : DeliverImage(raw.Grid(), m_device->ReadSerialText(), m_settings, *image, *result);
    });
}

HRESULT CQuellarSensor::ReadXMLData(short key, BSTR* xml)
{
    if (!xml)
        return E_POINTER;
    return Run([&] {
        if (key == SENSOR_INFO)
            *xml = NewBstr(ReadSensorInfoXML(*m_device));
        else if (key == DEVICE_INFO)
            *xml = NewBstr(ReadDeviceInfoXML(*m_device));
        else if (key == ACQUISITION_INFO)
            *xml = NewBstr(m_settings.ToXML());
    });
}

HRESULT CQuellarSensor::WriteXMLData(short key, BSTR xml)
{
    return ComBoundary([&] {
        switch (key)
        {
        case SENSOR_INFO:
            return WriteSensorInfoXML(*m_device, FromBstr(xml));
        case DEVICE_INFO:
            return WriteDeviceInfoXML(*m_device, FromBstr(xml));
        case ACQUISITION_INFO:
            return WriteSettings(FromBstr(xml));
        default:
            return S_OK;
        }
    });
}

HRESULT CQuellarSensor::Initialize(long* result)
{
    return ReturnValue(result, [&] { return m_device->RunInitSequence(m_settings) ? 1 : 0; });
}

HRESULT CQuellarSensor::Uninitialize()
{
    return Run([&] { m_device->StopAcquisition(); });
}

HRESULT CQuellarSensor::IsSensorConnected(VARIANT_BOOL* connected)
{
    return ReturnValue(connected, [&] { return m_device->ReadSerialText().empty() ? VARIANT_FALSE : VARIANT_TRUE; });
}

HRESULT CQuellarSensor::GetOmbrikFirmware(IDispatch** firmware)
{
    return QueryInterface(IID_IOmbrikFirmware, reinterpret_cast<void**>(firmware));
}

HRESULT CQuellarSensor::get_SerialNumber(BSTR* serial)
{
    return ReturnValue(serial, [&] { return NewBstr(m_device->ReadSerialText()); });
}

HRESULT CQuellarSensor::get_Version(long* version)
{
    return ReturnValue(version, [&] {
        if (!m_device->IsConnected() && !m_devicePath.empty())
            m_device->Connect(m_devicePath);
        OpenAndReadVersion();
        return m_firmwareVersionWord;
    });
}

HRESULT CQuellarSensor::GetFileVersion(BSTR fileName, long* version)
{
    if (!version)
        return E_POINTER;
    return Run([&] {
        if (const Lease lease{*m_device})
        {
            const CFirmwareUpdater polling{*lease, {}};
            *version = ReadImageFileVersion(FromBstr(fileName));
        }
    });
}

HRESULT CQuellarSensor::UpgradeFirmware(BSTR fileName, long* result)
{
    return UpgradeFirmware(kHeaderImage, fileName, result);
}

HRESULT CQuellarSensor::get_DeviceName(BSTR* name)
{
    return ReturnValue(name, [&] { return NewBstr(m_devicePath); });
}

HRESULT CQuellarSensor::ReadCalibHeader(VARIANT* header, long* result)
{
    if (!header || !result)
        return E_POINTER;
    *result = 0;
    return ComBoundary([&] { return GiveCalibration(quellar::ReadCalibHeader(*m_device), *header, *result); });
}

HRESULT CQuellarSensor::ReadCalib(VARIANT* image, long* result)
{
    if (!image || !result)
        return E_POINTER;
    return ComBoundary([&] { return GiveCalibration(ReadCalibImage(*m_device), *image, *result); });
}

HRESULT CQuellarSensor::GetFirmwareXMLInfo(BSTR* xml)
{
    if (!xml)
        return E_POINTER;
    return Run([&] {
        if (const Lease lease{*m_device})
        {
            m_firmwareVersions.ReadFirmwareVersions(*m_device, lease.Channel());
            *xml = NewBstr(m_firmwareVersions.ToXML());
        }
    });
}

HRESULT CQuellarSensor::UpgradeFirmware(short key, BSTR fileName, long* result)
{
    if (!result)
        return E_POINTER;
    const bool isKnownKey = key >= kHeaderImage && key <= kFieldUpgradeFile;
    *result = isKnownKey ? DEV_IO_FAIL : INVALID_ARGUMENT;
    return ComBoundary([&] {
        const Lease lease{*m_device};
        if (!isKnownKey || !lease || !Connection::CanRestart())
            return S_OK;
        CFirmwareUpdater updater{*lease,
                                 [&](long percent) { m_firmwareEvents.Fire(kOnQuellarFirmwareProgress, percent); }};
        const std::string path = FromBstr(fileName);
        if (key == kFieldUpgradeFile)
            return RunFieldUpgrade(updater, path, *result);
        *result = key == kHeaderImage ? updater.UpgradeHeaderImage(path) : updater.UpgradeRawImage(path);
        return S_OK;
    });
}

/// The settings count as written once they are stored; `Initialize` sends them again in any case.
HRESULT CQuellarSensor::WriteSettings(std::string_view xml)
{
    const bool stored = m_settings.FromXML(xml);
    if (const Lease lease{*m_device})
        Arm(lease.Channel(), m_settings);
    return stored ? S_OK : S_FALSE;
}

void CQuellarSensor::OpenAndReadVersion()
{
    const Lease lease{*m_device};
    if (const auto version = lease ? ReadVersion(lease.Channel()) : std::nullopt)
        m_firmwareVersionWord = version->usbFirmware;
}

} // namespace omvi::quellar
