#pragma once

#include "Drivers/OmbrikUSB/DevNotifier.h"
#include "OmbrikUSB.h"
#include "Platform/ClassFactory.h"
#include "Platform/ConnectionPoint.h"
#include "Platform/TypeLibrary.h"

namespace omvi::ombrik
{

/// The drivers' entry point: it keeps a sensor object for each present device of an enabled product.
class COmbrikManager final : public ComObject<Dual<IOmbrikManager>, ConnectionPoints, ISupportErrorInfo>,
                             private IUSBDevNotifyEvents
{
public:
    /// Connects the present devices of the products that have been enabled in this process before.
    COmbrikManager();

    /// Takes all sensors for removed, and stops watching for devices.
    void Shutdown();

    STDMETHODIMP get_TotalDevices(LONG* pVal) override;
    STDMETHODIMP GetDevice(LONG Index, IDispatch** pVal) override;
    STDMETHODIMP EnableDevice(BSTR strHardwareID, LONG bEnable, SCODE* result) override;
    STDMETHODIMP IsDeviceEnabled(BSTR strHardwareID, LONG* result) override;
    STDMETHODIMP EnableAllDevices(LONG bEnable) override;

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override { return id == IID_IOmbrikManager ? S_OK : S_FALSE; }

private:
    using SensorMap = std::map<std::string, ComPtr<IOmbrikSensor>>;

    std::vector<EventSource*> EventSources() override { return {&m_events}; }
    void OnDeviceArrival(const std::string& devicePath) override;
    void OnDeviceRemoval(const std::string& devicePath) override;

    SensorMap::iterator Find(const std::string& devicePath);
    void Announce(OMBRIK_MANAGER_EVENT_TYPE event, IOmbrikSensor* sensor) const;

    ServerLock m_serverLock;
    EventSource m_events{DIID__IOmbrikManagerEvents};
    SensorMap m_sensors;
    std::shared_ptr<CUSBDevNotifier> m_notifier;
};

} // namespace omvi::ombrik
