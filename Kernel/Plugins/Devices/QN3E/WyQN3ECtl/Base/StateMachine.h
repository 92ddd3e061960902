#pragma once

#include "Platform/Mutex.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace omvi
{
class CQmNetData;
}

namespace omvi::ctl
{

/// Named states and events on a thread of their own. A row is looked up under the current state and then under
/// "_allstates", in each for the event's name and then for "_allevents". The target "_samestate" stays; "_statemark"
/// returns to the state that an "_allstates" row left last.
class CStateMachine
{
public:
    /// Gets the packet that raised the event, if one did. Handlers must not post.
    using Handler = std::function<void(const CQmNetData* packet)>;
    using FailureHandler = std::function<void(std::exception_ptr)>;
    using Names = std::set<std::string>;

    /// A handler that throws ends the machine. `onFailure` hears of it before anybody can see the machine stopped.
    explicit CStateMachine(FailureHandler onFailure) : m_onFailure{std::move(onFailure)} {}
    ~CStateMachine() { Stop(); }

    /// The vocabulary, separated by commas, semicolons or blanks. Rows and posts are not checked against it.
    void AddEvents(std::string_view names);
    void AddStates(std::string_view names);
    const Names& Events() const { return m_events; }
    const Names& States() const { return m_states; }

    void SetStartEnd(std::string start, std::string end);

    /// Of two rows for one state and event, the first stays.
    void AddTransition(std::string state, std::string event, std::string target, Handler handler = {});

    void Start();

    /// Ends the thread in whatever state it is, once a running handler has returned.
    void Stop();

    /// Returns when the event has been handled. Posts are serialised across all machines of the process.
    void PostEvent(const std::string& event, const CQmNetData* packet = nullptr);

    /// For handlers: makes the end state the current one.
    void ForceEndState();

    std::string GetCurrentState() const;
    bool IsRunning() const;

    /// Tests the condition after every event, and every 100 ms for what other threads change. False on timeout.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

private:
    struct Transition
    {
        std::string target;
        Handler handler;
    };

    struct Event
    {
        std::string name;
        const CQmNetData* packet;
    };

    void Run();
    std::optional<Event> NextEvent();
    void Dispatch(const Event& event);
    const Transition* Find(const std::string& state, const std::string& event) const;
    void Enter(const std::string& target, bool fromAllStates);
    void FinishEvent(bool failed);

    FailureHandler m_onFailure;
    Names m_events{"_allevents"};
    Names m_states{"_allstates", "_samestate", "_statemark"};
    std::string m_start;
    std::string m_end;
    std::map<std::pair<std::string, std::string>, Transition> m_transitions;

    mutable Mutex m_mutex;
    ConditionVariable m_posted;
    mutable ConditionVariable m_handled;
    std::string m_current;
    std::string m_mark;
    std::optional<Event> m_pending;
    unsigned m_handledCount = 0;
    bool m_running = false;
    bool m_stopRequested = false;
    std::thread m_thread;
};

} // namespace omvi::ctl
