#include "Tests/Support/Waiting.h"

#include "Platform/MessageLoop.h"
#include "Platform/Process.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

/// Whether the condition came true within the patience.
bool CameTrue(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        WaitForMessage(20ms);
        PumpMessages();
    }
    return true;
}

/// What ends a test that cannot unwind after giving up.
struct UnwindingLimit
{
    std::mutex mutex;
    std::optional<Watchdog> watchdog;
};

UnwindingLimit* g_unwindingLimit = nullptr;

/// Says it at once, since unwinding may wait for the very thread that is stuck.
std::string SayGaveUpWaitingFor(const std::string& what)
{
    std::string message = "gave up waiting for " + what;
    std::puts(message.c_str());
    std::fflush(stdout);
    return message;
}

} // namespace

void LimitUnwinding()
{
    g_unwindingLimit = new UnwindingLimit; // for the whole program
}

void TestEnded()
{
    if (!g_unwindingLimit)
        return;
    const std::lock_guard lock{g_unwindingLimit->mutex};
    g_unwindingLimit->watchdog.reset();
}

std::runtime_error GaveUpWaitingFor(const std::string& what)
{
    const std::string message = SayGaveUpWaitingFor(what);
    if (g_unwindingLimit)
    {
        const std::lock_guard lock{g_unwindingLimit->mutex};
        if (!g_unwindingLimit->watchdog)
            g_unwindingLimit->watchdog.emplace(
                [what] { EndGivingUp("the test's end after giving up waiting for " + what); });
    }
    return std::runtime_error{message};
}

void WaitUntil(const std::string& what, const std::function<bool()>& condition)
{
    if (!CameTrue(condition))
        throw GaveUpWaitingFor(what);
}

DWORD WaitForExit(const Handle& process)
{
    WaitUntil("the end of a process", [&] { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; });
    return ExitCodeOf(process);
}

[[noreturn]] void EndGivingUp(const std::string& what)
{
    SayGaveUpWaitingFor(what);
    std::fputs("The program ends, since it cannot go on while that is outstanding.\n", stderr);
    std::fflush(stderr);
    // Not ExitProcess: what is stuck may hold a lock that the ending of the modules needs.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

void WaitOrEnd(const std::string& what, HANDLE object)
{
    if (WaitForSingleObject(object, kPatienceMilliseconds) != WAIT_OBJECT_0)
        EndGivingUp(what);
}

Watchdog::Watchdog(std::function<void()> giveUp, std::chrono::milliseconds patience)
    : m_giveUp{std::move(giveUp)}, m_patience{patience}, m_dismissed{CreateEventA(nullptr, TRUE, FALSE, nullptr)},
      m_thread{CreateThread(nullptr, 0, Watch, this, 0, nullptr)}
{
}

Watchdog::~Watchdog()
{
    Dismiss();
}

bool Watchdog::Dismiss()
{
    if (m_thread)
    {
        SetEvent(m_dismissed.Get());
        // Ends at once, or once the give-up has returned.
        WaitOrEnd("the end of a wait that was given up", m_thread.Get());
        m_thread.Reset();
    }
    return m_gaveUp;
}

DWORD WINAPI Watchdog::Watch(void* parameter)
{
    auto& watchdog = *static_cast<Watchdog*>(parameter);
    const auto patience = static_cast<DWORD>(watchdog.m_patience.count());
    if (WaitForSingleObject(watchdog.m_dismissed.Get(), patience) == WAIT_TIMEOUT)
    {
        watchdog.m_gaveUp = true;
        try
        {
            watchdog.m_giveUp();
        }
        catch (...)
        {
            // The wait is then still stuck, and its own end says so.
        }
    }
    return 0;
}

} // namespace omvi
