#pragma once

#include <string>

namespace omvi
{

/// Replaces each character that a device's network name must not hold by an underscore.
void MakeValidNetworkName(std::string& name);

} // namespace omvi
