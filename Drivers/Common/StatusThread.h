#pragma once

#include "Platform/Handle.h"

#include <chrono>
#include <functional>
#include <memory>

namespace omvi
{

/// Tells a status thread to end.
class StopSignal
{
public:
    StopSignal();

    void Raise() const { SetEvent(Event()); }
    bool IsRaised() const { return Pause({}); }

    /// Sleeps, unless or until the signal is raised; true when it is.
    bool Pause(std::chrono::milliseconds time) const;

    /// For the `TransferLimit` of the thread's status waits.
    HANDLE Event() const { return m_event.Get(); }

private:
    Handle m_event;
};

/// The thread on which a sensor waits for its status records. It calls the client's event sinks, which may block it, so
/// it cannot be relied on to end: its work must own, or share, all that it uses.
class StatusThread
{
public:
    using Work = std::function<void(const StopSignal&)>;

    explicit StatusThread(std::chrono::milliseconds patience = std::chrono::seconds{4}) : m_patience{patience} {}
    ~StatusThread() { Stop(); }

    StatusThread(const StatusThread&) = delete;
    StatusThread& operator=(const StatusThread&) = delete;

    /// Stops the thread that still runs, if any. Throws when no thread can be made.
    void Start(Work work);

    /// False when the thread has not ended in time. It is then left to end by itself, and the module stays loaded for
    /// it. The same goes, without the wait and with true, when a sink calls this on the thread itself.
    bool Stop();

private:
    const std::chrono::milliseconds m_patience;
    std::shared_ptr<StopSignal> m_stop;
    Handle m_thread;
};

} // namespace omvi
