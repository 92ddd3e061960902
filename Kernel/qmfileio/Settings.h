#pragma once

#include "qmfileio.h"

namespace omvi
{

/// The library's settings for the whole process.
struct Settings
{
    bool readOnlyOnCreate = false;
    bool readOnlyOnRead = false;
    bool readOnlyOnUpdate = false;
    bool reduceTo8Bits = false;
};

/// Read from qmfiledb.ini on first use.
Settings& CurrentSettings();

/// Reduces a DIB handle pair to 8 bits if the setting asks for it.
void ApplyAutomaticReduction(HGLOBAL header, HGLOBAL bits);

} // namespace omvi
