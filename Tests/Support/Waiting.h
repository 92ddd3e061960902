#pragma once

#include "Platform/Handle.h"

#include <chrono>
#include <functional>
#include <string>

namespace omvi
{

/// How long a test waits for what must happen. It is generous, since only a failing test uses it up.
inline constexpr std::chrono::seconds kPatience{60};

/// Waits for a condition that gives no signal, dispatching this thread's messages meanwhile. Throws
/// "gave up waiting for <what>" when the patience is used up.
void WaitUntil(const std::string& what, const std::function<bool()>& condition);

/// Waits in the same way for the end of a process, and returns its exit code.
DWORD WaitForExit(const Handle& process);

} // namespace omvi
