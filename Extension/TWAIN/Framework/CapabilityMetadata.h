#pragma once

#include "Platform/Twain.h"

namespace omvi
{

/// The containers in which an application may set a capability, one bit for each TWON_ value.
enum ContainerMask : unsigned
{
    kNoContainer = 0,
    kArray = 1u << TWON_ARRAY,
    kEnumeration = 1u << TWON_ENUMERATION,
    kOneValue = 1u << TWON_ONEVALUE,
    kRange = 1u << TWON_RANGE,
};

/// What TWAIN lays down for a capability, whichever source has it.
struct CapabilityMetadata
{
    TW_UINT16 itemType = TWTY_UINT16;
    unsigned containers = kOneValue;

    bool IsSettable() const { return containers != kNoContainer; }
    bool Allows(int containerType) const
    {
        return containerType >= 0 && containerType < 32 && (containers & (1u << containerType)) != 0;
    }
};

CapabilityMetadata MetadataOf(TW_UINT16 capability);

} // namespace omvi
