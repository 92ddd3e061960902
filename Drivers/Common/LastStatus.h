#pragma once

#include "Drivers/Common/UsbRecords.h"
#include "Platform/Mutex.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace omvi
{

/// The last record that a sensor has reported, shared between its status thread and its callers.
class LastStatus
{
public:
    USB_STATUS Get() const
    {
        const std::lock_guard lock{m_mutex};
        return m_status;
    }

    /// True when mode or error flag differ from those of the record stored before, which is worth an event.
    bool Store(const USB_STATUS& status)
    {
        const std::lock_guard lock{m_mutex};
        m_status = status;
        m_stored.notify_all();
        const std::pair seen{status.mode, status.error};
        return std::exchange(m_lastSeen, seen) != seen;
    }

    void Reset()
    {
        const std::lock_guard lock{m_mutex};
        m_status = {};
    }

    /// So that what the state offered is not offered twice.
    void ClearState()
    {
        const std::lock_guard lock{m_mutex};
        m_status.state = 0;
    }

    bool WaitForState(uint8_t state, std::chrono::milliseconds limit) const
    {
        std::unique_lock lock{m_mutex};
        return m_stored.wait_for(lock, limit, [&] { return m_status.state == state; });
    }

private:
    mutable Mutex m_mutex;
    mutable ConditionVariable m_stored;
    USB_STATUS m_status;
    std::pair<uint8_t, uint8_t> m_lastSeen;
};

} // namespace omvi
