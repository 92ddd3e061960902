#pragma once

#include <cstdint>

namespace omvi
{

/// What a packet is. "Req" marks a request; the same name without it is the answer.
enum tagM4T_NETAPI_FUNCTION : uint16_t
{
#define QMNET_FUNCTION(id, name) name = id,
#include "QmNetFunctions.inc"
#undef QMNET_FUNCTION
};

} // namespace omvi
