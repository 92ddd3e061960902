#pragma once

#include <functional>
#include <string>

namespace omvi
{

/// The first free one of "Unit(1)", "Unit(2)", ... for "Unit"; for "Unit(4)" the search starts at "Unit(5)".
std::string NextFreeName(const std::string& name, const std::function<bool(const std::string&)>& isUsed);

} // namespace omvi
