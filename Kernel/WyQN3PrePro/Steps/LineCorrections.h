#pragma once

#include "ImageView.h"

// The corrections of faulty rows and columns that are found in the image itself.

namespace omvi::prepro
{

/// Replaces each column, then each row, whose mean lies more than the threshold above or below those of both
/// neighbours. Thresholds outside 1 to 65000 switch the step off.
void AutoCorrectDefectRowCols(Image16 image, uint32_t threshold);

/// Replaces the one column that dips deepest below its neighbours, if deeper than the threshold; 0 switches it off.
void RemoveDarkCurrentArtifact(Image16 image, uint32_t threshold);

} // namespace omvi::prepro
