#pragma once

#include "Common/Image/Take.h"

#include <optional>
#include <string>

namespace omvi
{

/// All that the preprocessing library needs to know about one raw image.
struct PreprocessingJob
{
    std::string settingsFile;
    std::string region;
    std::string description; ///< Goes into the take's comment block.

    int sensorType = 0;
    int hardwareBinning = 1;
    std::string serialNumber;
    std::string sensorFile;

    int bitDepth = 16;
    int softwareBinning = 1;
    int orientation = 0; ///< As in the host's request.

    WORD* pixels = nullptr; ///< Corrected in place. None gives the demonstration image.
    int width = 0;
    int height = 0;
    std::optional<RECT> regionOfInterest;
};

enum class PreprocessingOutcome
{
    Done,
    InitializeFailed,
    SensorDataRefused,
    OptionsRefused,
    PreProFailed,
};

/// Turns a raw image into the finished take, ready for `CWyImage::ConvertFromTake`. `take` must be fresh.
PreprocessingOutcome Preprocess(const PreprocessingJob& job, OwnedTake& take);

/// The library's transform flags for the orientation of a request.
int TransformOf(int orientation);

/// Whether the control flag of an image's AutoCorr text says that it was corrected with its sensor file.
bool WasCalibrationApplied(const std::string& controlFlag);

} // namespace omvi
