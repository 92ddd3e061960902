#pragma once

#include "CalibDataFlash.h"
#include "Drivers/Common/Calibration/CalibDescription.h"
#include "ZevCalibFile.h"

namespace omvi
{

/// Reads a flash image and brings its map to the requested binning. Throws `ConversionError`.
CCalibDataFlash ReadFlashImage(ByteView image, int16_t binning);

CalibDescription DescriptionOf(const CCalibDataFlash& flash);
CZevCalibFile ToZevFile(CCalibDataFlash flash);
CCalibDataFlash ToFlash(CZevCalibFile zev);

} // namespace omvi
