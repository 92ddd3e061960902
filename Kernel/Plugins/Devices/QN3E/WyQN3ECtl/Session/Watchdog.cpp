#include "Session/Watchdog.h"

#include "Base/ControlLog.h"

namespace omvi::ctl
{

void Watchdog::Start(std::chrono::milliseconds aliveDelay, std::chrono::milliseconds noReplyDelay, Actions actions)
{
    m_thread = std::thread{[=, this] {
        try
        {
            WatchDog(aliveDelay, noReplyDelay, actions);
        }
        catch (...)
        {
            WriteControlLog(Level::Exception, "CIOSession::WatchDog() Exception caught");
        }
    }};
}

void Watchdog::Stop()
{
    {
        const std::lock_guard lock{m_mutex};
        m_stopRequested = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void Watchdog::WatchDog(Clock::duration aliveDelay, Clock::duration noReplyDelay, const Actions& actions)
{
    Clock::time_point askedAfter;
    while (Pause() && actions.isNeeded())
    {
        const Clock::time_point lastPacket = m_lastPacket;
        if (lastPacket == Clock::time_point{})
            continue;
        const Clock::duration silence = Clock::now() - lastPacket;
        if (silence > aliveDelay && askedAfter != lastPacket)
        {
            askedAfter = lastPacket;
            actions.askAlive();
        }
        if (silence > noReplyDelay)
            return actions.giveUp();
    }
}

bool Watchdog::Pause()
{
    std::unique_lock lock{m_mutex};
    return !m_wake.wait_for(lock, std::chrono::milliseconds{200}, [this] { return m_stopRequested; });
}

} // namespace omvi::ctl
