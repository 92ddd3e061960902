#pragma once

#include <cstdint>
#include <string>

namespace omvi
{

/// A flash image's XML text with the image's version noted in it, for the Zev file. A text that does not load gives
/// way to an empty document, and without MSXML the bare version is all that there is.
std::string WithFlashVersion(const std::string& xml, uint16_t version);

} // namespace omvi
