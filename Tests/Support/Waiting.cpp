#include "Tests/Support/Waiting.h"

#include "Platform/MessageLoop.h"
#include "Platform/Process.h"

#include <cstdio>
#include <stdexcept>

namespace omvi
{

using namespace std::chrono_literals;

void WaitUntil(const std::string& what, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            // Said at once, since unwinding may wait for the very thread that is stuck.
            const std::string message = "gave up waiting for " + what;
            std::puts(message.c_str());
            throw std::runtime_error{message};
        }
        WaitForMessage(20ms);
        PumpMessages();
    }
}

DWORD WaitForExit(const Handle& process)
{
    WaitUntil("the end of a process", [&] { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; });
    return ExitCodeOf(process);
}

} // namespace omvi
