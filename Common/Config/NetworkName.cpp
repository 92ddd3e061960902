#include "Common/Config/NetworkName.h"

#include <algorithm>
#include <string_view>

namespace omvi
{

void MakeValidNetworkName(std::string& name)
{
    // The last five are ´ § ° ² ³ in code page 1252.
    constexpr std::string_view kForbidden = " .,;:?![]<>{}*#%\"'`/\\|~$&^@\xB4\xA7\xB0\xB2\xB3";
    std::ranges::replace_if(
        name, [&](char character) { return kForbidden.find(character) != std::string_view::npos; }, '_');
}

} // namespace omvi
