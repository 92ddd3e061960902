#pragma once

#include "DOMDocument2.h"

namespace omvi
{

inline void Trace(const std::string& text)
{
    OutputDebugStringA(text.c_str());
}

/// The action's result. What it throws goes to `report` and gives false, 0 or an empty value instead.
template <class Action>
auto Guarded(Action action, void (*report)(const ComError&) = TraceComError) -> decltype(action())
{
    try
    {
        return action();
    }
    catch (...)
    {
        report(CaughtError());
        return decltype(action())();
    }
}

/// The start of a line that shows a node at that depth.
inline std::string Indentation(int depth)
{
    return std::string(static_cast<size_t>(depth > 0 ? 3 * depth : 0), ' ');
}

} // namespace omvi
