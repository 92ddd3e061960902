#pragma once

#include <string>

namespace omvi
{

/// The region as VANTIRO shows it: a tooth in Universal numbering when the settings in its folder ask for that.
std::string GetTakeTypeDisplay(const std::string& vantiroFolder, const std::string& region, const std::string& kind);

} // namespace omvi
