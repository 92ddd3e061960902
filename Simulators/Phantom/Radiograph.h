#pragma once

#include "Simulators/Phantom/Frame.h"

namespace omvi::phantom
{

/// What a perfect 12-bit sensor would measure behind a piece of lower jaw: three teeth with enamel, dentine and pulp in
/// spongy bone, crowns towards row 0, the middle one with a metal filling. About 3000 in air and 200 behind the metal.
/// The scene is stretched to any size; it is in proportion at 3 to 2.
Frame Radiograph(int width, int height);

} // namespace omvi::phantom
