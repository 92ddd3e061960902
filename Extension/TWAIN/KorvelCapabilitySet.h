#pragma once

#include "Framework/TwainCapabilitySet.h"

namespace omvi
{

/// What the X-ray sources offer. None of it steers the take; size, depth and resolution are the sensor's.
class CKorvelCapabilitySet : public CTwainCapabilitySet
{
public:
    CKorvelCapabilitySet();

    /// A pixel type brings its bit depth along.
    bool SetNumber(TW_UINT16 id, double value) override;
};

} // namespace omvi
