#pragma once

#include "ImageView.h"

// The filters for single pixels that stand out from their neighbours by more than a threshold. Both leave the image's
// border alone, and the whole image for a threshold outside 0 to 65535.

namespace omvi::prepro
{

/// Replaces bright pixels by the mean of their diagonal neighbours.
void DoDAKCorrection(Image16 image, int32_t threshold);

/// Replaces bright and dark pixels by the mean of the two neighbours nearest in value. Above a threshold of 5 it runs
/// again for as long as it changes more than 1 percent of the image.
void DoSaltAndPepperFilter(Image16 image, int32_t threshold);

} // namespace omvi::prepro
