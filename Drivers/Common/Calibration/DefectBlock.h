#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"
#include "Platform/Bytes.h"

namespace omvi
{

/// The lists in a sensor file's defect block, in the file's order. Entries of other kinds are skipped.
DefectLists ParseDefectBlock(ByteView block, int32_t width);

/// The defect block of a sensor of that size. An entry that does not fit the block's 16-bit coordinates is left out:
/// cut to fit, it would name a sound pixel.
Bytes EncodeDefectBlock(const DefectLists& defects, int32_t width, int32_t height);

} // namespace omvi
