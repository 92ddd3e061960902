#pragma once

#include <string>

namespace omvi
{

/// Defined by the module into which the codec is compiled.
void LogError(const std::string& text);

/// Runs `action`; what it throws is logged under the name of the `operation` and passed on.
template <class Action>
auto LoggingExceptions(const std::string& operation, Action action)
{
    try
    {
        return action();
    }
    catch (...)
    {
        LogError(operation + "() caught unknown exception. Throwing again!");
        throw;
    }
}

} // namespace omvi
