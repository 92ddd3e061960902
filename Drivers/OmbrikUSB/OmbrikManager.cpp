#include "Drivers/OmbrikUSB/OmbrikManager.h"

#include "Drivers/OmbrikUSB/HardwareId.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi::ombrik
{
namespace
{

constexpr DISPID kOnDeviceChange = 1;
constexpr CLSID kQuellarSensorClass{0x1398B51D, 0x1A02, 0x44AE, {0x8D, 0x85, 0xB4, 0xAE, 0x8F, 0xB8, 0xA9, 0x12}};

// A client may store other values, which connect nothing and disconnect nothing.
constexpr LONG kDisabled = 0;
constexpr LONG kEnabled = 1;

struct ProductEntry
{
    std::string_view hardwareId;
    const CLSID& sensorClass;
    std::atomic<LONG> enabled = kDisabled;
};

ProductEntry g_products[] = {
    {"vid_0e94&pid_000b", CLSID_OmbrikSensor},
    {"vid_0e94&pid_000c", kQuellarSensorClass},
};

ProductEntry* FindProduct(std::string_view hardwareId)
{
    const auto found = std::ranges::find(g_products, hardwareId, &ProductEntry::hardwareId);
    return found != std::end(g_products) ? found : nullptr;
}

} // namespace

COmbrikManager::COmbrikManager() : m_notifier{CUSBDevNotifier::Create(*this)}
{
    if (m_notifier)
        for (const std::string& path : m_notifier->GetPresentDevices())
            OnDeviceArrival(path);
}

void COmbrikManager::Shutdown()
{
    m_notifier.reset();
    while (!m_sensors.empty())
        OnDeviceRemoval(m_sensors.begin()->first);
}

STDMETHODIMP COmbrikManager::get_TotalDevices(LONG* pVal)
{
    return ReturnValue(pVal, [&] { return static_cast<LONG>(m_sensors.size()); });
}

STDMETHODIMP COmbrikManager::GetDevice(LONG Index, IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (Index < 1 || static_cast<size_t>(Index) > m_sensors.size())
        return E_FAIL;
    return std::next(m_sensors.begin(), Index - 1)->second.CopyTo(IID_IOmbrikSensor, reinterpret_cast<void**>(pVal));
}

STDMETHODIMP COmbrikManager::EnableDevice(BSTR strHardwareID, LONG bEnable, SCODE* result)
{
    if (!result)
        return E_POINTER;
    *result = E_FAIL;
    return ComBoundary([&] {
        const std::string id = ToLower(FromBstr(strHardwareID));
        ProductEntry* product = FindProduct(id);
        if (!product)
        {
            *result = IsHardwareIdWellFormed(id) ? E_NOINTERFACE : E_INVALIDARG;
            return S_OK;
        }
        if (!m_notifier)
            return E_FAIL;

        product->enabled = bEnable;
        for (const std::string& path : m_notifier->GetPresentDevices())
        {
            if (HardwareIdFromPath(path) != id)
                continue;
            if (bEnable == kEnabled)
                OnDeviceArrival(path);
            else if (bEnable == kDisabled)
                OnDeviceRemoval(path);
        }
        return *result = S_OK;
    });
}

STDMETHODIMP COmbrikManager::IsDeviceEnabled(BSTR strHardwareID, LONG* result)
{
    return ReturnValue(result, [&] {
        const ProductEntry* product = FindProduct(ToLower(FromBstr(strHardwareID)));
        return product ? product->enabled.load() : kDisabled;
    });
}

STDMETHODIMP COmbrikManager::EnableAllDevices(LONG bEnable)
{
    return ComBoundary([&] {
        SCODE ignored;
        for (const ProductEntry& product : g_products)
            EnableDevice(ToBstr(product.hardwareId), bEnable, &ignored);
        return S_OK;
    });
}

void COmbrikManager::OnDeviceArrival(const std::string& devicePath)
{
    const ProductEntry* product = FindProduct(HardwareIdFromPath(devicePath));
    if (!product || product->enabled != kEnabled || Find(devicePath) != m_sensors.end())
        return;
    ComPtr<IOmbrikSensor> sensor;
    if (FAILED(CoCreateInstance(product->sensorClass, nullptr, CLSCTX_ALL, IID_PPV_ARGS(sensor.GetAddressOf()))))
        return;

    m_sensors.emplace(devicePath, sensor);
    if (ComPtr<IOmbrikCustom> custom; SUCCEEDED(sensor.As(&custom)))
        custom->ConnectToDevicePath(ToBstr(devicePath));
    Announce(OMBRIK_MANAGER_EVENT_SENSOR_ADDED, sensor.Get());
}

void COmbrikManager::OnDeviceRemoval(const std::string& devicePath)
{
    const auto found = Find(devicePath);
    if (found == m_sensors.end())
        return;
    const ComPtr<IOmbrikSensor> sensor = m_sensors.extract(found).mapped();
    if (ComPtr<IOmbrikCustom> custom; SUCCEEDED(sensor.As(&custom)))
        custom->DisconnectDevice();
    Announce(OMBRIK_MANAGER_EVENT_SENSOR_REMOVED, sensor.Get());
}

COmbrikManager::SensorMap::iterator COmbrikManager::Find(const std::string& devicePath)
{
    return std::ranges::find_if(m_sensors,
                                [&](const auto& entry) { return EqualsIgnoreCase(entry.first, devicePath); });
}

void COmbrikManager::Announce(OMBRIK_MANAGER_EVENT_TYPE event, IOmbrikSensor* sensor) const
{
    m_events.Fire(kOnDeviceChange, event, static_cast<IDispatch*>(sensor));
}

} // namespace omvi::ombrik
