#pragma once

#include "Platform/Text.h"

namespace omvi
{
class CDOMDocument2;
}

namespace omvi::ctl
{

enum class Level
{
    Information = 1,
    Warning,
    Error,
    Exception,
    Detail,
};

/// Whether the settings ask for lines of that level: for a text that is costly to make.
bool IsLogged(Level level);

/// One line of "WyQN3ECtl.log", if the settings ask for it. Any thread may call it, and it never fails.
OMVI_PRINTF(2, 3) void WriteControlLog(Level level, const char* format, ...) noexcept;

/// One entry of "WyQN3ECtlComm.xml", if the settings ask for it.
void WriteCommunicationLog(const char* label, CDOMDocument2& document);

} // namespace omvi::ctl
