#include "Log.h"

#include "Common/CommunicationLog/CommunicationLog.h"
#include "Common/Log/LogFile.h"
#include "Platform/Path.h"

#include <windows.h>

namespace omvi
{
namespace
{

// Set once, before any other thread starts.
LogFile g_log;
std::string g_communicationLog; ///< Empty while it is off.

} // namespace

void OpenLogs(const std::string& programFolder, const IniFile& settings)
{
    g_log = OpenDailyLog(programFolder, "WyQN3E.log", true);
    LogInformation("QN3E PlugIn started");

    const std::string communicationLog = FolderOf(g_log.path) + "WyQN3EComm.xml";
    if (settings.ReadInt("CONFIG", "CommunicationLog", 0) != 0)
        g_communicationLog = communicationLog;
    if (settings.ReadInt("CONFIG", "DelCommunicationLog", 1) != 0)
    {
        LogInformation("Deleting file '%s'", communicationLog.c_str());
        DeleteFileA(communicationLog.c_str());
    }
}

void LogInformation(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteLogMessageV(g_log, LogLevel::Information, format, arguments);
    va_end(arguments);
}

void LogWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteLogMessageV(g_log, LogLevel::Warning, format, arguments);
    va_end(arguments);
}

void LogError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteLogMessageV(g_log, LogLevel::Error, format, arguments);
    va_end(arguments);
}

bool IsCommunicationLogOn()
{
    return !g_communicationLog.empty();
}

void WriteCommunicationLog(const std::string& label, CDOMDocument2& document)
{
    if (IsCommunicationLogOn())
        AppendCommunicationLog(g_communicationLog, label, document, "Information");
}

} // namespace omvi
