#pragma once

#include "Platform/Text.h"

#include <cstdarg>
#include <string>

namespace omvi
{

enum class LogLevel
{
    Information = 1,
    Warning = 2,
    Error = 3,
};

/// Where an application logs, and whether it does.
struct LogFile
{
    std::string path;
    bool enabled = false;
};

/// The log "Logs\<today>\<fileName>" below `folder`, which ends with a backslash. Makes the folders when `enabled`.
LogFile OpenDailyLog(const std::string& folder, const std::string& fileName, bool enabled);

/// Appends "[level] date time - text" to the log and returns whether logging is on. A file that cannot be opened is
/// skipped. Lines of different threads and processes do not mix.
OMVI_PRINTF(3, 4) bool WriteLogMessage(const LogFile& log, LogLevel level, const char* format, ...);
OMVI_PRINTF(3, 0) bool WriteLogMessageV(const LogFile& log, LogLevel level, const char* format, va_list arguments);

} // namespace omvi
