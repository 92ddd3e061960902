#pragma once

#include "Platform/Path.h"
#include "Platform/Text.h"
#include "TimedSocket.h"

#include <windows.h>

namespace omvi::ftp
{

/// Tells the debugger of a failure, and where it was found.
inline void ReportError(const std::string& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    OutputDebugStringA(Format("Error in CFtpSession: '%s', file: '%s', line nr.: '%d'\n", message.c_str(),
                              FileNameOf(file).c_str(), line)
                           .c_str());
}

/// Runs a step that says whether it succeeded. A failure of a socket or of the local data is reported and gives false.
template <class Step>
bool Reporting(Step step, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    try
    {
        return step();
    }
    catch (const net::CTimedSocketError& error)
    {
        ReportError(error.GetErrorText(), file, line);
    }
    catch (const std::runtime_error& error)
    {
        ReportError(error.what(), file, line);
    }
    return false;
}

} // namespace omvi::ftp
