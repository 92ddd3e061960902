// LogFileWriter <log file> <writer> <lines> <start event>: once the event is set, logs that many lines, as one of
// several programs that write one log does. Each line says who wrote it and its number.

#include "Common/Log/LogFile.h"
#include "Platform/Handle.h"

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const omvi::Handle start{OpenEventA(SYNCHRONIZE, FALSE, argv[4])};
    if (!start || WaitForSingleObject(start.Get(), 60000) != WAIT_OBJECT_0)
        return 3;
    const omvi::LogFile log{argv[1], true};
    for (int line = 0; line < omvi::LeadingInt(argv[3]); ++line)
        omvi::WriteLogMessage(log, omvi::LogLevel::Warning, "writer %s line %d %0400d", argv[2], line, line);
    return 0;
}
