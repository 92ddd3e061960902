#include "Log.h"

#include "Common/CommunicationLog/CommunicationLog.h"
#include "Common/Log/LogFile.h"

#include <windows.h>

namespace omvi
{
namespace
{

// Set once, before any other thread starts.
LogFile g_log;
std::string g_communicationLog; ///< Empty while it is off.

} // namespace

void OpenLogs(const std::string& programFolder, const std::string& settingsFile)
{
    g_log = OpenDailyLog(programFolder, "WyQN3E.log", true);
    LogInformation("QN3E PlugIn started");

    const std::string communicationLog = g_log.path.substr(0, g_log.path.rfind('\\') + 1) + "WyQN3EComm.xml";
    if (GetPrivateProfileIntA("CONFIG", "CommunicationLog", 0, settingsFile.c_str()) != 0)
        g_communicationLog = communicationLog;
    if (GetPrivateProfileIntA("CONFIG", "DelCommunicationLog", 1, settingsFile.c_str()) != 0)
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
