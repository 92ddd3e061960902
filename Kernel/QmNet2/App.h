#pragma once

#include "Common/Log/LogFile.h"

namespace omvi
{

/// The library's life in a process, from its first use until it is unloaded.
class CQmNet2App
{
public:
    static const CQmNet2App& Instance();

    const LogFile& Log() const { return m_log; }

private:
    CQmNet2App();
    ~CQmNet2App();

    void InitInstance();
    void ExitInstance();

    LogFile m_log;
};

inline void LogError(const char* text)
{
    WriteLogMessage(CQmNet2App::Instance().Log(), LogLevel::Error, "%s", text);
}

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
        LogError((operation + "() caught unknown exception. Throwing again!").c_str());
        throw;
    }
}

} // namespace omvi
