#pragma once

#include "Drivers/OmbrikUSB/CalibCreator.h"
#include "Drivers/OmbrikUSB/SensorDevice.h"
#include "Platform/ClassFactory.h"

namespace omvi::ombrik
{

inline constexpr char kSensorProgId[] = "OmbrikUSB.OmbrikSensor.1";

/// The COM object of a first-generation sensor.
class COmbrikSensor final : public ComObject<Dual<IOmbrikSensor>, Dual<IOmbrikFirmware>, IOmbrikCustom, CalibCreator,
                                             ConnectionPoints, ISupportErrorInfo>
{
public:
    /// Throws `ComError` when MSXML is missing.
    COmbrikSensor();
    ~COmbrikSensor() override;

    STDMETHODIMP get_ImageStatus(LONG* pVal) override;
    STDMETHODIMP ReadImage(VARIANT* pVal, LONG* result) override;
    STDMETHODIMP ReadXMLData(short key, BSTR* pVal) override;
    STDMETHODIMP WriteXMLData(short key, BSTR newVal) override;
    STDMETHODIMP Initialize(LONG* result) override;
    STDMETHODIMP Uninitialize() override;
    STDMETHODIMP IsSensorConnected(VARIANT_BOOL* result) override;
    STDMETHODIMP GetOmbrikFirmware(IDispatch** Firmware) override;
    STDMETHODIMP get_SerialNumber(BSTR* pVal) override;

    STDMETHODIMP get_Version(LONG* pVal) override;
    STDMETHODIMP GetFileVersion(BSTR FileName, LONG* pVal) override;
    STDMETHODIMP UpgradeFirmware(BSTR FileName, LONG* result) override;
    STDMETHODIMP get_DeviceName(BSTR* pVal) override;

    STDMETHODIMP ConnectToDevicePath(BSTR devPath) override;
    STDMETHODIMP DisconnectDevice() override;

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override { return id == IID_IOmbrikSensor ? S_OK : S_FALSE; }

private:
    std::vector<EventSource*> EventSources() override { return {&m_device->Events()}; }
    const ImageSettings& Settings() const override { return m_settings; }
    std::string Serial() override { return SerialText(m_device->ReadSerialNumber()); }

    std::optional<std::string> ReadDocument(short key);
    std::string ReadSensorInfoDocument();
    std::string ReadDeviceInfoDocument();
    HRESULT WriteSensorInfo(const std::string& text);
    HRESULT WriteDeviceInfo(const std::string& text);
    HRESULT WriteSettings(const std::string& text);

    ServerLock m_serverLock;
    const std::shared_ptr<SensorDevice> m_device = std::make_shared<SensorDevice>();
    OmbrikSettings m_settings;
    uint16_t m_firmwareVersion = 0;
};

} // namespace omvi::ombrik
