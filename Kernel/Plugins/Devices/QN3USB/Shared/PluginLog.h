#pragma once

#include "Platform/Text.h"

#include <string>

namespace omvi::usb
{

/// The log of the module that this code is compiled into. Each line opens and closes the file, so it can be read or
/// deleted at any time, and both plug-in programs can write the library's log: writers of one file take turns, in
/// whichever process they are.
class CPluginLog
{
public:
    /// The module's own path, with the extension ".log".
    static std::string GetLogFilePath();

    /// Appends "time [level] text" and keeps the file at about 10 MB. False when the line is lost.
    static bool WriteLogLine(const char* level, std::string_view text);

private:
    static void TrimLogFile(const std::string& path, size_t kilobytesToKeep);
};

// These write at most 1023 characters of the message.
OMVI_PRINTF(1, 2) bool LogError(const char* format, ...);
OMVI_PRINTF(1, 2) bool LogWarning(const char* format, ...);
OMVI_PRINTF(1, 2) bool LogDebugWarning(const char* format, ...);
OMVI_PRINTF(1, 2) bool LogInfo(const char* format, ...);

} // namespace omvi::usb
