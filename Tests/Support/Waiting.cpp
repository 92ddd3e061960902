#include "Tests/Support/Waiting.h"

#include "Platform/MessageLoop.h"
#include "Platform/Process.h"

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
            throw std::runtime_error{"gave up waiting for " + what};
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
