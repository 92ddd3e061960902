#pragma once

#include "Platform/Mutex.h"

#include <mutex>

namespace omvi::ctl
{

/// A value that one thread sets and others copy.
template <class T>
class Guarded
{
public:
    T Get() const
    {
        const std::lock_guard lock{m_mutex};
        return m_value;
    }

    void Set(T value)
    {
        const std::lock_guard lock{m_mutex};
        m_value = std::move(value);
    }

private:
    mutable Mutex m_mutex;
    T m_value{};
};

} // namespace omvi::ctl
