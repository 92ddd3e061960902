// LogFileWriter <log file> <writer> <lines> <start event>: once the event is set, logs that many lines, as one of
// several programs that write one log does. Each line says who wrote it and its number.

#include "Common/Log/LogFile.h"
#include "Platform/Text.h"
#include "Tests/Support/SharedLog.h"

int main(int argc, char** argv)
{
    if (!omvi::WaitForStart(argc, argv, 3))
        return 2;
    const omvi::LogFile log{argv[1], true};
    for (int line = 0; line < omvi::LeadingInt(argv[3]); ++line)
        omvi::WriteLogMessage(log, omvi::LogLevel::Warning, "writer %s line %d %0400d", argv[2], line, line);
    return 0;
}
