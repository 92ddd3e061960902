#pragma once

#include "Platform/Mutex.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace omvi::ctl
{

/// Notices a device that has fallen silent. Silence counts from the first packet on.
class Watchdog
{
public:
    /// All three are called on the watchdog's thread.
    struct Actions
    {
        std::function<bool()> isNeeded;
        std::function<void()> askAlive; ///< Once for each silence longer than the alive delay.
        std::function<void()> giveUp;   ///< After the no-reply delay; the watchdog then ends.
    };

    ~Watchdog() { Stop(); }

    void Start(std::chrono::milliseconds aliveDelay, std::chrono::milliseconds noReplyDelay, Actions actions);
    void Stop();

    void PacketReceived() { m_lastPacket = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;

    void WatchDog(Clock::duration aliveDelay, Clock::duration noReplyDelay, const Actions& actions);

    /// False when the watchdog is to stop.
    bool Pause();

    std::atomic<Clock::time_point> m_lastPacket{};
    Mutex m_mutex;
    ConditionVariable m_wake;
    bool m_stopRequested = false;
    std::thread m_thread;
};

} // namespace omvi::ctl
