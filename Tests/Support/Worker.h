#pragma once

#include "Platform/Handle.h"

#include <functional>

namespace omvi
{

/// A thread of the program's own that does what it is handed, one piece at a time, as programs that poll or negotiate
/// from a worker do. It runs for as long as the object.
class Worker
{
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    ~Worker();

    /// Has the worker run `work`, which must not throw, and waits until it has. Work that overruns the patience is left
    /// running, and the worker takes no more.
    void Do(std::function<void()> work);

private:
    static DWORD WINAPI Serve(void* parameter);

    std::function<void()> m_work;
    bool m_overrun = false;
    Handle m_handed{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    Handle m_done{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    Handle m_thread{CreateThread(nullptr, 0, Serve, this, 0, nullptr)};
};

} // namespace omvi
