#pragma once

#include "Common/Image/DefectList.h"

#include "ImageView.h"

namespace omvi::prepro
{

/// Replaces the pixels, rows and columns that the sensor file lists, in list order, from their sound neighbours.
/// Entries outside the image are skipped.
void DoBlemishCorrection(Image16 image, std::span<const DefectEntry> defects);

} // namespace omvi::prepro
