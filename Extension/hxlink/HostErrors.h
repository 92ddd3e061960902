#pragma once

#include "HxlinkErrors.h"

#include <cstdint>

// What the non-zero answers of VANTIRO's libraries mean to a client.

namespace omvi
{

HxlinkErrorCode DatabaseError(uint16_t answer);
HxlinkErrorCode TakeError(uint16_t answer);
HxlinkErrorCode FilterError(uint16_t answer);

} // namespace omvi
