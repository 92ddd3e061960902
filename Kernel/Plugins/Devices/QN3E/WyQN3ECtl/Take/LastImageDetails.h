#pragma once

#include "Base/ResultDocument.h"
#include "Take/ImageHeaders.h"

namespace omvi::ctl
{

/// What a device remembers of its last image.
struct CLastImageDetails
{
    uint16_t imageKind = 0; ///< 0: the device keeps no image.
    uint16_t rescueCause = 0;
    ImageHeader header;
    uint16_t toothNo = 0;
    uint16_t combiMode = 0;
    uint16_t binning = 0;
    uint16_t recordingMode = 0;
    uint16_t recordingType = 0;

    /// Reads as far as the first missing item, which is logged and gives false.
    bool Set(const CQmNetData& answer);

    /// The two halves of the result. The device session publishes only the first.
    Params PatientParams() const;
    Params RecordingParams() const;

    /// For the log.
    std::string Describe() const;
};

} // namespace omvi::ctl
