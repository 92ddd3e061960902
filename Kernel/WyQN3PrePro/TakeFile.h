#pragma once

#include "Common/Image/Take.h"

#include <string>

// A take as an image file.

namespace omvi::prepro
{

/// False after a failure, which is logged.
bool SaveTif(const tagTAKE* take, const std::string& path);

/// Replaces the take's three blocks and its texts about hardware and processing; false leaves it as it was.
bool ImportImage(tagTAKE& take, const std::string& path);

} // namespace omvi::prepro
