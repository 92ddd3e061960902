#pragma once

#include <chrono>

#include <windows.h>

namespace omvi
{

/// Dispatches the messages that wait for this thread; those for `dialog` get its keyboard handling. Returns false on
/// a quit message, which it leaves in the queue for the thread's main loop.
bool PumpMessages(HWND dialog = nullptr);

/// Sleeps until a message arrives or the time is over.
void WaitForMessage(std::chrono::milliseconds limit);

/// Dispatches messages until the thread is asked to quit, and returns the exit code.
int RunMessageLoop();

} // namespace omvi
