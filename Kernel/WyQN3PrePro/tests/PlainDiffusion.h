#pragma once

#include "Simulators/Phantom/Frame.h"

namespace omvi::prepro
{

/// The diffusion filter in its textbook form, one line at a time: the measure for the bits and the speed of the real
/// one. It has the default settings; `fineness` is the number of pixels in 15 micrometres.
void PlainDiffusionFilter(phantom::Frame& image, float fineness);

} // namespace omvi::prepro
