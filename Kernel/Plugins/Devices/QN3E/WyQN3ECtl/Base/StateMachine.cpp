#include "Base/StateMachine.h"

#include "Platform/Mutex.h"

#include <algorithm>

namespace omvi::ctl
{
namespace
{

constexpr std::chrono::milliseconds kRetestInterval{100};

void AddNames(CStateMachine::Names& names, std::string_view text)
{
    while (!text.empty())
    {
        const std::string_view name = text.substr(0, text.find_first_of(",; "));
        if (!name.empty())
            names.emplace(name);
        text.remove_prefix(std::min(name.size() + 1, text.size()));
    }
}

} // namespace

void CStateMachine::AddEvents(std::string_view names)
{
    AddNames(m_events, names);
}

void CStateMachine::AddStates(std::string_view names)
{
    AddNames(m_states, names);
}

void CStateMachine::SetStartEnd(std::string start, std::string end)
{
    m_start = std::move(start);
    m_end = std::move(end);
}

void CStateMachine::AddTransition(std::string state, std::string event, std::string target, Handler handler)
{
    m_transitions.try_emplace({std::move(state), std::move(event)}, Transition{std::move(target), std::move(handler)});
}

void CStateMachine::Start()
{
    const std::lock_guard lock{m_mutex};
    m_current = m_start;
    m_thread = std::thread{&CStateMachine::Run, this};
    m_running = true;
}

void CStateMachine::Stop()
{
    {
        const std::lock_guard lock{m_mutex};
        m_stopRequested = true;
    }
    m_posted.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CStateMachine::PostEvent(const std::string& event, const CQmNetData* packet)
{
    static Mutex postingMutex;
    const std::lock_guard posting{postingMutex};

    std::unique_lock lock{m_mutex};
    if (!m_running)
        return;
    m_pending = Event{event, packet};
    m_posted.notify_one();
    m_handled.wait(lock, [this] { return !m_pending; });
}

void CStateMachine::ForceEndState()
{
    const std::lock_guard lock{m_mutex};
    m_current = m_end;
}

std::string CStateMachine::GetCurrentState() const
{
    const std::lock_guard lock{m_mutex};
    return m_current;
}

bool CStateMachine::IsRunning() const
{
    const std::lock_guard lock{m_mutex};
    return m_running;
}

bool CStateMachine::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock{m_mutex};
    for (;;)
    {
        const unsigned seen = m_handledCount;
        lock.unlock();
        if (condition())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        lock.lock();
        m_handled.wait_until(lock, std::min(deadline, now + kRetestInterval), [&] { return m_handledCount != seen; });
    }
}

void CStateMachine::Run()
{
    while (const std::optional<Event> event = NextEvent())
    {
        try
        {
            Dispatch(*event);
            FinishEvent(false);
        }
        catch (...)
        {
            m_onFailure(std::current_exception());
            FinishEvent(true);
        }
    }
}

std::optional<CStateMachine::Event> CStateMachine::NextEvent()
{
    std::unique_lock lock{m_mutex};
    m_posted.wait(lock, [this] { return m_pending || m_stopRequested || !m_running; });
    m_running = m_pending.has_value();
    return m_pending;
}

void CStateMachine::Dispatch(const Event& event)
{
    const Transition* ownRow = Find(GetCurrentState(), event.name);
    const Transition* row = ownRow ? ownRow : Find("_allstates", event.name);
    if (!row)
        return;
    if (row->handler)
        row->handler(event.packet);
    Enter(row->target, row != ownRow);
}

const CStateMachine::Transition* CStateMachine::Find(const std::string& state, const std::string& event) const
{
    auto row = m_transitions.find({state, event});
    if (row == m_transitions.end())
        row = m_transitions.find({state, "_allevents"});
    return row == m_transitions.end() ? nullptr : &row->second;
}

void CStateMachine::Enter(const std::string& target, bool fromAllStates)
{
    const std::lock_guard lock{m_mutex};
    if (m_current == m_end || target == "_samestate" || target == m_current)
        return;
    if (target == "_statemark")
    {
        if (!fromAllStates)
            m_current = m_mark;
        return;
    }
    // Only leaving a state moves the mark: a progress report during a host break must not lose the way back.
    if (fromAllStates)
        m_mark = m_current;
    m_current = target;
}

void CStateMachine::FinishEvent(bool failed)
{
    {
        const std::lock_guard lock{m_mutex};
        m_running = !failed && m_current != m_end;
        m_pending.reset();
        ++m_handledCount;
    }
    m_handled.notify_all();
}

} // namespace omvi::ctl
