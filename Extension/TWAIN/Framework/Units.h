#pragma once

#include "Platform/Twain.h"

// Conversions between the TWUN_ units.

namespace omvi
{

/// For every unit but TWUN_PIXELS.
double UnitsPerInch(TW_UINT16 units);

double ConvertLength(double length, TW_UINT16 from, TW_UINT16 to, double dotsPerInch);

/// Dots per one unit as dots per another. `from` is not TWUN_PIXELS.
double ConvertResolution(double resolution, TW_UINT16 from, TW_UINT16 to);

} // namespace omvi
