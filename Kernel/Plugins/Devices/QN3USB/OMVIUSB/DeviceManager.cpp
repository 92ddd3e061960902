#include "DeviceManager.h"

#include "BaseException.h"
#include "Devices/OmbrikDevice.h"
#include "Devices/QuellarDevice.h"
#include "Devices/SimDevice.h"

#include "Platform/Boundary.h"

#include <algorithm>
#include <utility>

namespace omvi::usb
{

CQN3USBDeviceManager::CQN3USBDeviceManager(const Settings& settings, const Request& request)
    : m_settings{settings}, m_request{request}
{
    LogInfo("DeviceManager created.");
}

CQN3USBDeviceManager::~CQN3USBDeviceManager()
{
    ExportBoundary([this] { DisconnectSDK(); });
    LogInfo("DeviceManager destroyed.");
}

bool CQN3USBDeviceManager::InitSDK()
{
    try
    {
        ConnectSDK();
        return true;
    }
    catch (const CBaseException& error)
    {
        m_callbacks->CbkError(error.AsMessage());
        LogError("%s. Details: %s.", error.UserText().c_str(), error.what());
    }
    catch (const ComError& error)
    {
        LogError("OmbrikSDK could not be initialized: %s.", error.what());
        m_callbacks->CbkError({IDS_SDK_INIT_FAILED, "Could not initialize Ombrik SDK."});
    }
    LogError("OmbrikSDK could not be initialized.");
    return false;
}

void CQN3USBDeviceManager::ConnectSDK()
{
    if (m_settings.demoMode)
    {
        m_devices.push_back(std::make_shared<CQN3USBSimDevice>());
        LogInfo("%s", m_devices.back()->GetStateDescription().c_str());
        return;
    }

    LogInfo("Initializing OmbrikSDK.");
    m_driver = TryCreateDriver<OmbrikManagerDriver>();
    if (!m_driver)
        throw CBaseException{IDS_SDK_INIT_FAILED, "Could not init Ombrik USB Manager."};
    m_sink.emplace(m_driver, [this](long eventType, const Dispatch& sensor) { OnSensorEvent(eventType, sensor); });
    EnableDeviceType();

    // Only the first enabling in a process announces the sensors that are there already.
    const long count = m_driver.GetTotalDevices();
    for (long position = 1; position <= count; ++position)
    {
        const Dispatch sensor = m_driver.GetDevice(position);
        if (!sensor)
            LogError("Couldn't get dispatch from connected sensor.");
        else if (!AddDevice(sensor))
            Fail(IDS_SDK_INIT_FAILED, "Couldn't add device.");
    }
}

void CQN3USBDeviceManager::EnableDeviceType() const
{
    const char* type = m_settings.generation->deviceType;
    if (FAILED(m_driver.EnableDevice(type)) || !m_driver.IsDeviceEnabled(type))
        Fail(IDS_SDK_INIT_FAILED, Format("Could not enable Ombrik Manager for sensor type %s.", type));
    LogInfo("Ombrik Manager listens for devices with type %s.", type);
}

void CQN3USBDeviceManager::DisconnectSDK()
{
    LogInfo("Uninitializing OmbrikSDK");
    m_sink.reset();
    std::optional<std::string> failure;
    for (const Device& device : std::exchange(m_devices, {}))
    {
        try
        {
            device->Disconnect();
        }
        catch (const ComError& error)
        {
            failure = error.what();
        }
    }
    if (failure)
    {
        m_callbacks->CbkError({.textId = IDS_SDK_EXIT_FAILED, .details = *failure});
        LogError("OmbrikSDK couldn't be uninitialized.");
    }
}

void CQN3USBDeviceManager::SetCallbacks(TakeCallbacks& callbacks)
{
    m_callbacks = &callbacks;
    if (!m_devices.empty())
        callbacks.CbkDeviceAdded();
}

void CQN3USBDeviceManager::ClearCallbacks()
{
    m_callbacks = &m_noCallbacks;
}

void CQN3USBDeviceManager::OnSensorEvent(long eventType, const Dispatch& sensor)
try
{
    if (sensor && eventType == OMBRIK_MANAGER_EVENT_SENSOR_ADDED)
    {
        if (!AddDevice(sensor))
        {
            LogError("Couldn't add device");
            throw CBaseException{IDS_GENERAL_ERROR, "Couldn't add sensor"};
        }
        LogInfo("Device is connected...");
        m_callbacks->CbkDeviceAdded();
        // The ready sound is to be heard again.
        m_sounds = TakeSounds{m_settings.Ini()};
    }
    else if (sensor && eventType == OMBRIK_MANAGER_EVENT_SENSOR_REMOVED)
    {
        RemoveDevice(sensor);
        LogInfo("Device is disconnected...");
    }
}
catch (const CBaseException& error)
{
    ReportFailure(error.AsMessage());
}
catch (const ComError& error)
{
    LogError("Caught ole exception while sensor event received. Error Code 0x%lX", error.Code());
    ReportFailure({.textId = IDS_TAKE_FAILED, .details = error.what()});
}
catch (const std::bad_alloc&)
{
    LogError("No new device: Out of memory.");
    LogError("Couldn't add device");
    ReportFailure({.textId = IDS_GENERAL_ERROR, .details = "Couldn't add sensor"});
}
catch (...)
{
    ReportFailure({.textId = IDS_TAKE_FAILED, .details = "unknown error"});
}

bool CQN3USBDeviceManager::AddDevice(const Dispatch& sensor)
{
    if (FindDevice(sensor))
        return true;
    switch (m_settings.generation->family)
    {
    case SensorFamily::Ombrik:
        m_devices.push_back(std::make_shared<CQN3USBOmbrikDevice>(sensor, m_settings, Messages()));
        break;
    case SensorFamily::Quellar:
        m_devices.push_back(std::make_shared<CQN3USBQuellarDevice>(sensor, m_settings));
        break;
    case SensorFamily::None:
        LogError("Could not identify sensor generation.");
        return false;
    }
    LogInfo("%s", m_devices.back()->GetStateDescription().c_str());
    return true;
}

void CQN3USBDeviceManager::RemoveDevice(const Dispatch& sensor)
{
    if (const Device device = FindDevice(sensor))
    {
        m_callbacks->CbkDeviceRemoved();
        std::erase(m_devices, device);
    }
}

CQN3USBDeviceManager::Device CQN3USBDeviceManager::FindDevice(const Dispatch& sensor) const
{
    const auto found = std::ranges::find_if(m_devices, [&](const Device& device) { return device->Wraps(sensor); });
    return found != m_devices.end() ? *found : nullptr;
}

void CQN3USBDeviceManager::ForEachDevice(const std::function<void(CQN3USBDevice&)>& action) const
{
    for (const Device& device : std::vector{m_devices})
        if (std::ranges::count(m_devices, device) != 0)
            action(*device);
}

MessageSink CQN3USBDeviceManager::Messages()
{
    return [this](const Message& message) { return m_callbacks->CbkError(message); };
}

void CQN3USBDeviceManager::ReportFailure(const Message& message)
{
    PlayTakeSound(TakeSound::Error);
    m_callbacks->CbkError(message);
}

} // namespace omvi::usb
