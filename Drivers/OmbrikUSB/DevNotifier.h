#pragma once

#include "Platform/Handle.h"
#include "Platform/Mutex.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace omvi::ombrik
{

OMVI_OWNER(Subscription, HDEVNOTIFY, UnregisterDeviceNotification);

class IUSBDevNotifyEvents
{
public:
    virtual void OnDeviceArrival(const std::string& devicePath) = 0;
    virtual void OnDeviceRemoval(const std::string& devicePath) = 0;

protected:
    ~IUSBDevNotifyEvents() = default;
};

/// Knows which sensors are present, and tells its listener of those that come and go. It does so from the message loop
/// of the thread that made it. A process has one at a time.
class CUSBDevNotifier
{
public:
    /// Null when its window cannot be made. The listener must outlast it.
    static std::shared_ptr<CUSBDevNotifier> Create(IUSBDevNotifyEvents& listener);
    /// Null when there is none.
    static std::shared_ptr<CUSBDevNotifier> Current();

    ~CUSBDevNotifier();

    std::vector<std::string> GetPresentDevices() const;

    /// What comes or goes until the notifications are resumed is not seen.
    void SuspendNotifications();
    void ResumeNotifications();

private:
    explicit CUSBDevNotifier(IUSBDevNotifyEvents& listener);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnDeviceChange(WPARAM event, LPARAM data);
    void List(const std::string& path);
    bool Unlist(const std::string& path);

    IUSBDevNotifyEvents& m_listener;
    const std::wstring m_className;
    WindowHandle m_window;

    mutable Mutex m_mutex;
    std::vector<Subscription> m_subscriptions;
    std::vector<std::string> m_present;
};

/// Keeps a sensor's restart from being taken for a removal and an arrival.
class NotificationPause
{
public:
    NotificationPause();
    NotificationPause(const NotificationPause&) = delete;
    ~NotificationPause();

private:
    const std::shared_ptr<CUSBDevNotifier> m_notifier = CUSBDevNotifier::Current();
};

} // namespace omvi::ombrik
