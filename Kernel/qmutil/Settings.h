#pragma once

#include "Platform/IniFile.h"

namespace omvi::util
{

/// "vantiro.ini" beside the library, or where `UTL_SetIniPath` said.
const IniFile& Settings();

} // namespace omvi::util
