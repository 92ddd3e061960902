#pragma once

#include <windows.h>

#include <string>

namespace omvi
{

/// The date and time that the workstation's clock shows.
SYSTEMTIME LocalNow();

/// "2024-03-09T14:05:00"
std::string IsoText(const SYSTEMTIME& time);

} // namespace omvi
