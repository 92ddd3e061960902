#pragma once

#include "Drivers/Common/Calibration/CalibDescription.h"
#include "Platform/GlobalBlock.h"

#include <functional>

namespace omvi
{

/// A calibration with its gains as a sensor file holds them (see `PackGain`). Correcting and converting work on these
/// directly, which spares them ten megabytes of floats.
struct PackedCalibration : CalibDescription
{
    /// At least one for each pixel.
    GlobalBlock gains;

    /// Replaces all of this by a sensor file's content; a failure leaves it as it was.
    int32_t Read(const std::string& path);

    /// Writes a sensor file, over an existing one. `pack` fills in the gains, of which there are `gainCount`.
    static int32_t Write(const std::string& path, const CalibDescription& description, size_t gainCount,
                         const std::function<void(std::span<uint16_t>)>& pack);
};

} // namespace omvi
