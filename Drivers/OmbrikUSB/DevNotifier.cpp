#include "Drivers/OmbrikUSB/DevNotifier.h"

#include "Drivers/Common/DeviceInterfaces.h"
#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Module.h"
#include "Platform/Mutex.h"
#include "Platform/Text.h"

#include <dbt.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace omvi::ombrik
{
namespace
{

Mutex g_currentMutex;
std::weak_ptr<CUSBDevNotifier> g_current;

std::wstring NewClassName()
{
    std::mt19937 random{static_cast<uint32_t>(std::time(nullptr))};
    return ToWide(Format("Stormwren_%08X", static_cast<unsigned>(random())));
}

auto IsSamePathAs(const std::string& path)
{
    return [&path](const std::string& other) { return EqualsIgnoreCase(path, other); };
}

} // namespace

std::shared_ptr<CUSBDevNotifier> CUSBDevNotifier::Create(IUSBDevNotifyEvents& listener)
{
    const std::shared_ptr<CUSBDevNotifier> notifier{new CUSBDevNotifier{listener}};
    if (!notifier->m_window)
        return nullptr;

    // In this order no device can slip through between the two.
    notifier->ResumeNotifications();
    for (const GUID& interfaceClass : kSensorInterfaceClasses)
        for (const std::string& path : ListDeviceInterfaces(interfaceClass))
            notifier->List(path);

    const std::lock_guard lock{g_currentMutex};
    g_current = notifier;
    return notifier;
}

std::shared_ptr<CUSBDevNotifier> CUSBDevNotifier::Current()
{
    const std::lock_guard lock{g_currentMutex};
    return g_current.lock();
}

// The window is a Unicode one, since not every system converts the path in a notification for an ANSI window.
CUSBDevNotifier::CUSBDevNotifier(IUSBDevNotifyEvents& listener) : m_listener{listener}, m_className{NewClassName()}
{
    const WNDCLASSW windowClass{
        .lpfnWndProc = WindowProcedure, .hInstance = ThisModule(), .lpszClassName = m_className.c_str()};
    if (!RegisterClassW(&windowClass))
        return;
    m_window.Reset(CreateWindowExW(0, m_className.c_str(), L"Stormwren Notification", 0, 0, 0, 10, 10, nullptr, nullptr,
                                   ThisModule(), nullptr));
    SetWindowLongPtrW(m_window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CUSBDevNotifier::~CUSBDevNotifier()
{
    SuspendNotifications();
    SetWindowLongPtrW(m_window.Get(), GWLP_USERDATA, 0);
    m_window.Reset();
    UnregisterClassW(m_className.c_str(), ThisModule());
}

std::vector<std::string> CUSBDevNotifier::GetPresentDevices() const
{
    const std::lock_guard lock{m_mutex};
    return m_present;
}

void CUSBDevNotifier::SuspendNotifications()
{
    const std::lock_guard lock{m_mutex};
    m_subscriptions.clear();
}

void CUSBDevNotifier::ResumeNotifications()
{
    const std::lock_guard lock{m_mutex};
    if (!m_subscriptions.empty())
        return;
    for (const GUID& interfaceClass : kSensorInterfaceClasses)
    {
        DEV_BROADCAST_DEVICEINTERFACE_W filter{.dbcc_size = sizeof filter,
                                               .dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE,
                                               .dbcc_classguid = interfaceClass};
        m_subscriptions.emplace_back(RegisterDeviceNotificationW(m_window.Get(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE));
    }
}

LRESULT CALLBACK CUSBDevNotifier::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        return 0;
    auto* notifier = reinterpret_cast<CUSBDevNotifier*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_DEVICECHANGE && notifier)
    {
        ComBoundary([&] {
            notifier->OnDeviceChange(wParam, lParam);
            return S_OK;
        });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CUSBDevNotifier::OnDeviceChange(WPARAM event, LPARAM data)
{
    const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
    if ((event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) || !device ||
        device->dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return;

    const std::string path =
        ToAnsi(reinterpret_cast<const wchar_t*>(data + offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name)));
    if (event == DBT_DEVICEARRIVAL)
    {
        List(path);
        m_listener.OnDeviceArrival(path);
    }
    else if (Unlist(path))
        m_listener.OnDeviceRemoval(path);
}

void CUSBDevNotifier::List(const std::string& path)
{
    const std::lock_guard lock{m_mutex};
    if (std::ranges::none_of(m_present, IsSamePathAs(path)))
        m_present.push_back(path);
}

bool CUSBDevNotifier::Unlist(const std::string& path)
{
    const std::lock_guard lock{m_mutex};
    return std::erase_if(m_present, IsSamePathAs(path)) > 0;
}

NotificationPause::NotificationPause()
{
    if (m_notifier)
        m_notifier->SuspendNotifications();
}

NotificationPause::~NotificationPause()
{
    if (m_notifier)
        m_notifier->ResumeNotifications();
}

} // namespace omvi::ombrik
