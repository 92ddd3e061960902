#include "Common/Plugin/TakeType.h"

#include "Platform/Text.h"

namespace omvi
{

std::string PadToTwoChars(std::string text)
{
    if (text.size() < 2)
        text.resize(2, ' ');
    return text;
}

std::string MakeClassicTakeType(const std::string& region, const std::string& kind)
{
    return (region.size() == 2 ? region : kNoRegion) + (kind.size() == 2 ? kind : "??");
}

std::string FormatDisplayText(const std::string& text, const std::string& region)
{
    const std::string rest{Trim(std::string_view{region}.substr(region.empty() ? 0 : 1))};
    return rest.empty() ? text : text + ' ' + rest;
}

} // namespace omvi
