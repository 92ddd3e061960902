#pragma once

#include <utility>

namespace omvi
{

/// Owns a handle that `Close` gives back. The null handle is "none".
template <class T, auto Close>
class Owner
{
public:
    Owner() = default;
    explicit Owner(T handle) : m_handle{handle} {}
    Owner(Owner&& other) noexcept : m_handle{other.Release()} {}
    ~Owner() { Reset(); }

    Owner& operator=(Owner&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    explicit operator bool() const { return m_handle != T{}; }
    T Get() const { return m_handle; }
    [[nodiscard]] T Release() { return std::exchange(m_handle, T{}); }

    void Reset(T handle = T{})
    {
        if (const T old = std::exchange(m_handle, handle); old != T{})
            Close(old);
    }

    /// For functions that return a handle through a pointer.
    T* Receive()
    {
        Reset();
        return &m_handle;
    }

private:
    T m_handle{};
};

/// Does something at the end of its scope: for state that has to be put back, where there is no handle to own.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action{std::move(action)} {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};

} // namespace omvi
