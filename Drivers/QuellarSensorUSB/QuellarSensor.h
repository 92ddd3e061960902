#pragma once

#include "Drivers/Common/OmbrikTypeLibrary.h"
#include "FirmwareVersions.h"
#include "Platform/ClassFactory.h"
#include "Platform/ConnectionPoint.h"
#include "Platform/TypeLibrary.h"
#include "SensorDevice.h"

#include "QuellarSensorUSB.h"

namespace omvi::quellar
{

inline constexpr const char* kVersionedProgId = "QuellarSensorUSB.QuellarSensor.1";

/// A second-generation sensor as its clients see it. The device manager creates one for each that is plugged in.
class CQuellarSensor
    : public ComObject<Dual<IOmbrikSensor, &kOmbrikTypeLibrary>, Dual<IOmbrikFirmware, &kOmbrikTypeLibrary>,
                       IOmbrikCustom, Dual<IQuellarCalib>, Dual<IQuellarFirmware>, ConnectionPoints>
{
public:
    CQuellarSensor();
    ~CQuellarSensor() override;

    // IOmbrikCustom
    STDMETHODIMP ConnectToDevicePath(BSTR devicePath) override;
    STDMETHODIMP DisconnectDevice() override;

    // IOmbrikSensor
    STDMETHODIMP get_ImageStatus(long* status) override;
    STDMETHODIMP ReadImage(VARIANT* image, long* result) override;
    STDMETHODIMP ReadXMLData(short key, BSTR* xml) override;
    STDMETHODIMP WriteXMLData(short key, BSTR xml) override;
    STDMETHODIMP Initialize(long* result) override;
    STDMETHODIMP Uninitialize() override;
    STDMETHODIMP IsSensorConnected(VARIANT_BOOL* connected) override;
    STDMETHODIMP GetOmbrikFirmware(IDispatch** firmware) override;
    STDMETHODIMP get_SerialNumber(BSTR* serial) override;

    // IOmbrikFirmware
    STDMETHODIMP get_Version(long* version) override;
    STDMETHODIMP GetFileVersion(BSTR fileName, long* version) override;
    STDMETHODIMP UpgradeFirmware(BSTR fileName, long* result) override;
    STDMETHODIMP get_DeviceName(BSTR* name) override;

    // IQuellarCalib
    STDMETHODIMP ReadCalibHeader(VARIANT* header, long* result) override;
    STDMETHODIMP ReadCalib(VARIANT* image, long* result) override;

    // IQuellarFirmware
    STDMETHODIMP GetFirmwareXMLInfo(BSTR* xml) override;
    STDMETHODIMP UpgradeFirmware(short key, BSTR fileName, long* result) override;

private:
    std::vector<EventSource*> EventSources() override { return {m_sensorEvents.get(), &m_firmwareEvents}; }

    HRESULT WriteSettings(std::string_view xml);
    void OpenAndReadVersion();

    ServerLock m_serverLock;
    /// Shared with the status thread, which a sink can keep alive beyond this object.
    const std::shared_ptr<EventSource> m_sensorEvents = std::make_shared<EventSource>(DIID__IOmbrikSensorEvents);
    EventSource m_firmwareEvents{DIID__IQuellarSensorEvents};
    const std::shared_ptr<SensorDevice> m_device;

    std::string m_devicePath;
    SettingsRecord m_settings;
    uint16_t m_firmwareVersionWord = 0;
    FirmwareVersions m_firmwareVersions;
};

} // namespace omvi::quellar
