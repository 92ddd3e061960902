#include "Base/ControlLog.h"

#include "Base/DateTime.h"
#include "Base/Settings.h"
#include "Common/CommunicationLog/CommunicationLog.h"
#include "Platform/FileTurn.h"

namespace omvi::ctl
{
namespace
{

constexpr size_t kMaxTextLength = 16383;

void AppendLine(Level level, const std::string& text)
{
    constexpr std::array kLevelWords{"Information", "Warning", "Error", "Exception", "Detail"};
    const auto [date, time] = Now();
    const std::string line = Format("[%s] Log: %02d.%02d.%04d %s - %s\n", kLevelWords[static_cast<size_t>(level) - 1],
                                    date.day, date.month, date.year, TimeText(time).c_str(), text.c_str());
    // One write in this writer's turn, so that the lines of other threads and of other programs that load the library
    // neither mix with it nor overwrite it.
    AppendInTurn(ProgramPaths().log, AsBytes(ReplaceAll(line, "\n", "\r\n")));
}

} // namespace

bool IsLogged(Level level)
{
    return IsSwitchedOn("StandardLogCtl") && (level != Level::Detail || IsSwitchedOn("DetailLogCtl"));
}

void WriteControlLog(Level level, const char* format, ...) noexcept
{
    va_list arguments;
    va_start(arguments, format);
    try
    {
        if (IsLogged(level))
            AppendLine(level, FormatList(format, arguments).substr(0, kMaxTextLength));
    }
    catch (const std::exception&)
    {
        // A log that cannot be written must not disturb a take.
    }
    va_end(arguments);
}

void WriteCommunicationLog(const char* label, CDOMDocument2& document)
{
    if (IsSwitchedOn("CommunicationLogCtl"))
        AppendCommunicationLog(ProgramPaths().communicationLog, label, document);
}

} // namespace omvi::ctl
