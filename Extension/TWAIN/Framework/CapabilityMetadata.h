#pragma once

#include "Platform/Twain.h"

namespace omvi
{

/// What TWAIN lays down for a capability, whichever source has it.
struct CapabilityMetadata
{
    TW_UINT16 itemType = TWTY_UINT16;
    bool settable = true;
};

CapabilityMetadata MetadataOf(TW_UINT16 capability);

} // namespace omvi
