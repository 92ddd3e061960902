#pragma once

#include "Platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace omvi::quellar
{

/// Data records of up to 16 bytes from `address` on, then the end record; each line ends with CR LF.
std::string ToIntelHex(ByteView data, uint16_t address);

/// The two hex texts in a field-upgrade file, as the sensor expects them.
struct FieldUpgradeTexts
{
    std::string loader;   ///< ends with its end record
    std::string firmware; ///< lacks the file's last character, the LF, unless that belongs to the end record
};

/// Nothing unless CR LF and a second text with its own end record follow the first end record: half a firmware must
/// not reach the flash.
std::optional<FieldUpgradeTexts> SplitFieldUpgradeFile(std::string_view file);

} // namespace omvi::quellar
