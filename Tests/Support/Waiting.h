#pragma once

#include "Platform/Handle.h"

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace omvi
{

/// How long a test waits for what must happen. It is generous, since only a failing test uses it up.
inline constexpr std::chrono::seconds kPatience{60};
/// The same, for the waits of Windows.
inline constexpr DWORD kPatienceMilliseconds = std::chrono::milliseconds{kPatience}.count();

/// Says "gave up waiting for <what>" at once, since unwinding may wait for the very thread that is stuck, and returns
/// it as the exception to throw.
std::runtime_error GaveUpWaitingFor(const std::string& what);

/// From then on, a test that gave up a wait has the patience to end, since unwinding may wait for what is stuck (the
/// end of a thread that shows a dialog, say); after that the program ends, saying so. The test's end is told with
/// `TestEnded`.
void LimitUnwinding();
void TestEnded();

/// Waits for a condition that gives no signal, dispatching this thread's messages meanwhile. Throws
/// "gave up waiting for <what>" when the patience is used up.
void WaitUntil(const std::string& what, const std::function<bool()>& condition);

/// Waits in the same way for the end of a process, and returns its exit code.
DWORD WaitForExit(const Handle& process);

/// Waits in the same way for what a thread of the test's own brings, and returns it.
template <class T>
T WaitFor(const std::string& what, std::future<T>& future)
{
    WaitUntil(what, [&] { return future.wait_for(std::chrono::seconds{0}) == std::future_status::ready; });
    return future.get();
}

/// For a wait that cannot be left behind, such as the end of a thread that works on what the caller owns: says
/// "gave up waiting for <what>" and ends the program, which cannot go on safely. It dispatches no messages.
[[noreturn]] void EndGivingUp(const std::string& what);
void WaitOrEnd(const std::string& what, HANDLE object);

template <class T>
T WaitOrEnd(const std::string& what, std::future<T>& future)
{
    if (future.wait_for(kPatience) != std::future_status::ready)
        EndGivingUp(what);
    return future.get();
}

/// Gives up a wait that ends only when something happens: unless dismissed within the patience, it calls `giveUp` on
/// a thread of its own, which must end the wait (by closing what it reads, say).
class Watchdog
{
public:
    explicit Watchdog(std::function<void()> giveUp, std::chrono::milliseconds patience = kPatience);
    Watchdog(const Watchdog&) = delete;
    ~Watchdog();

    /// Whether it has given up; it no longer can afterwards.
    bool Dismiss();

private:
    static DWORD WINAPI Watch(void* parameter);

    std::function<void()> m_giveUp;
    std::chrono::milliseconds m_patience;
    Handle m_dismissed;
    Handle m_thread;
    bool m_gaveUp = false;
};

/// Returns what `wait` returned, or throws "gave up waiting for <what>" when a watchdog had to end it.
template <class Wait>
auto WithPatience(const std::string& what, Wait&& wait, std::function<void()> giveUp,
                  std::chrono::milliseconds patience = kPatience)
{
    Watchdog watchdog{std::move(giveUp), patience};
    if constexpr (std::is_void_v<std::invoke_result_t<Wait>>)
    {
        wait();
        if (watchdog.Dismiss())
            throw GaveUpWaitingFor(what);
    }
    else
    {
        auto result = wait();
        if (watchdog.Dismiss())
            throw GaveUpWaitingFor(what);
        return result;
    }
}

} // namespace omvi
