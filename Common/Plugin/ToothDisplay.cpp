#include "Common/Plugin/ToothDisplay.h"

#include "Common/Plugin/TakeType.h"

#include "QmUtil.h"

namespace omvi
{

std::string GetTakeTypeDisplay(const std::string& vantiroFolder, const std::string& region, const std::string& kind)
{
    UTL_SetIniPath(vantiroFolder.c_str());
    char buffer[kTakeTypeDispSize]{};
    std::string display = UTL_GetTakeTypeDisp(MakeClassicTakeType(region, kind).c_str(), buffer);
    // Only once: " I" is a tooth.
    if (display.ends_with(kind))
        display.resize(display.size() - kind.size());
    return display;
}

} // namespace omvi
