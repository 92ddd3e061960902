#pragma once

#include <cstdint>
#include <string>

namespace omvi
{

/// What the user is told for an error or information code of the device control library.
std::string GetDeviceErrorText(int32_t code);

} // namespace omvi
