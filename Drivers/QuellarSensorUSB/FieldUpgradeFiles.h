#pragma once

#include "IntelHex.h"

// While a field upgrade runs, its two texts lie in the temporary folder. After a failure they stay there and show what
// the sensor was given.

namespace omvi::quellar
{

/// Nothing when the file cannot be read or split, or the two files cannot be written.
std::optional<FieldUpgradeTexts> UnpackFieldUpgrade(const std::string& path);

void DeleteFieldUpgradeFiles();

} // namespace omvi::quellar
