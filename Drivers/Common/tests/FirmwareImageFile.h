#pragma once

#include "Platform/Bytes.h"

#include <cstdint>

namespace omvi::client
{

/// An image file with a header and `size` bytes in all.
Bytes FirmwareImage(uint32_t size, uint16_t version = 0x0190, uint32_t checkValue = 0xC0FFEE);

} // namespace omvi::client
