#pragma once

#include <string>

namespace omvi
{

/// Collects what this process writes with `OutputDebugStringA`, for as long as it lives. One at a time.
class DebuggerOutput
{
public:
    DebuggerOutput();
    DebuggerOutput(const DebuggerOutput&) = delete;
    ~DebuggerOutput();

    std::string Text() const;

private:
    void* m_handler;
};

} // namespace omvi
