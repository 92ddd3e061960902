#pragma once

#include "Common/Dib/Palette.h"
#include "Platform/Bytes.h"

namespace omvi
{

struct QuantisedPixels
{
    Palette palette; ///< the entries that are not needed are black
    Bytes indices;   ///< for each pixel the nearest entry, the first one on a tie
};

/// Reduces a run of blue-green-red pixels, without row padding, to 256 colours by an octree. Up to 256 distinct
/// colours are kept exactly.
QuantisedPixels QuantiseColours(ByteView pixels);

} // namespace omvi
