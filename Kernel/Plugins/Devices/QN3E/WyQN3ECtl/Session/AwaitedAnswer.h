#pragma once

#include "Platform/Mutex.h"
#include "QmNetData.h"

#include <mutex>
#include <optional>
#include <utility>

namespace omvi::ctl
{

/// Carries the answer to one request from the machine's thread to the caller's.
class AwaitedAnswer
{
public:
    /// Awaits a function for as long as it lives; an answer that comes later is dropped.
    class Scope
    {
    public:
        Scope(AwaitedAnswer& slot, uint16_t function) : m_slot{slot} { m_slot.Reset(function); }
        ~Scope() { m_slot.Reset(TCP_NoFunction); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AwaitedAnswer& m_slot;
    };

    /// The function that is still awaited, or `TCP_NoFunction`.
    uint16_t Function() const
    {
        const std::lock_guard lock{m_mutex};
        return m_function;
    }

    void Deliver(uint16_t function, CQmNetData answer)
    {
        const std::lock_guard lock{m_mutex};
        if (function != m_function)
            return;
        m_answer = std::move(answer);
        m_function = TCP_NoFunction;
    }

    std::optional<CQmNetData> Take()
    {
        const std::lock_guard lock{m_mutex};
        return std::exchange(m_answer, std::nullopt);
    }

private:
    void Reset(uint16_t function)
    {
        const std::lock_guard lock{m_mutex};
        m_function = function;
        m_answer.reset();
    }

    mutable Mutex m_mutex;
    uint16_t m_function = TCP_NoFunction;
    std::optional<CQmNetData> m_answer;
};

} // namespace omvi::ctl
