// LogWriter <writer> <lines> <start event>: once the event is set, logs that many lines through the module's own log,
// as one of two instances of a plug-in program does. Each line says who wrote it and its number.

#include "PluginLog.h"

#include "Platform/Text.h"
#include "Tests/Support/SharedLog.h"

int main(int argc, char** argv)
{
    if (!omvi::WaitForStart(argc, argv, 2))
        return 2;
    // Long lines, so that the file passes its limit again and again.
    const std::string padding(400, static_cast<char>('a' + omvi::LeadingInt(argv[1]) % 26));
    for (int line = 0; line < omvi::LeadingInt(argv[2]); ++line)
        if (!omvi::usb::LogInfo("writer %s line %d %s", argv[1], line, padding.c_str()))
            return 1;
    return 0;
}
