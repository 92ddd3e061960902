#pragma once

#include "Platform/IniFile.h"

#include <string>

namespace omvi
{

class CDOMDocument2;

/// Opens today's log below the program folder and, as the settings file says, the communication log. Before that,
/// nothing is logged.
void OpenLogs(const std::string& programFolder, const IniFile& settings);

[[gnu::format(gnu_printf, 1, 2)]] void LogInformation(const char* format, ...);
[[gnu::format(gnu_printf, 1, 2)]] void LogWarning(const char* format, ...);
[[gnu::format(gnu_printf, 1, 2)]] void LogError(const char* format, ...);

bool IsCommunicationLogOn();

/// Adds a copy of the document to the communication log, when that is on.
void WriteCommunicationLog(const std::string& label, CDOMDocument2& document);

/// A result as the `%x` of a log line expects it.
inline unsigned Hex(long result)
{
    return static_cast<unsigned>(result);
}

} // namespace omvi
