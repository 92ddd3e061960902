#include "Common/Log/LogFile.h"

#include "Platform/File.h"
#include "Platform/FileTurn.h"
#include "Platform/LocalTime.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr size_t kMaxTextLength = 16383;

const char* LevelWord(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    default:
        return "Information";
    }
}

/// One write in this writer's turn: every program that loads a library writes the log beside it.
void Append(const std::string& path, std::string_view line)
{
    try
    {
        AppendInTurn(path, AsBytes(line));
    }
    catch (const Win32Error&)
    {
        // The work goes on without its log.
    }
}

} // namespace

LogFile OpenDailyLog(const std::string& folder, const std::string& fileName, bool enabled)
{
    const SYSTEMTIME now = LocalNow();
    const std::string day = folder + Format("Logs\\%04d_%02d_%02d\\", now.wYear, now.wMonth, now.wDay);
    if (enabled)
        CreateFolders(day);
    return {day + fileName, enabled};
}

bool WriteLogMessage(const LogFile& log, LogLevel level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool enabled = WriteLogMessageV(log, level, format, arguments);
    va_end(arguments);
    return enabled;
}

bool WriteLogMessageV(const LogFile& log, LogLevel level, const char* format, va_list arguments)
{
    if (!log.enabled)
        return false;

    const std::string text = FormatList(format, arguments).substr(0, kMaxTextLength);
    const SYSTEMTIME now = LocalNow();
    Append(log.path, Format("[%s] %02d.%02d.%04d %02d:%02d:%02d - %s\r\n", LevelWord(level), now.wDay, now.wMonth,
                            now.wYear, now.wHour, now.wMinute, now.wSecond, text.c_str()));
    return true;
}

} // namespace omvi
