#include "Common/Plugin/Preprocessing.h"

#include "Common/Plugin/TakeType.h"
#include "Platform/GlobalBlock.h"

#include "WyQN3PrePro.h"

#include <cstdlib>

namespace omvi
{

PreprocessingOutcome Preprocess(const PreprocessingJob& job, OwnedTake& take)
{
    MakeClassicTakeType(job.region, kIntraoralKind).copy(take.ClassicTakeType, sizeof take.ClassicTakeType - 1);
    take.hComment = GlobalBlock::OfText(job.description).Release();

    if (QN3P_Initialize(nullptr, job.settingsFile.c_str(), TRUE) != 0)
        return PreprocessingOutcome::InitializeFailed;
    if (QN3P_SetSensorData(job.sensorType, job.hardwareBinning, job.serialNumber.c_str(), nullptr,
                           job.sensorFile.c_str()) != 0)
        return PreprocessingOutcome::SensorDataRefused;
    if (QN3P_SetPreProOptions(job.bitDepth, job.softwareBinning, TransformOf(job.orientation), nullptr) != 0)
        return PreprocessingOutcome::OptionsRefused;
    if (QN3P_PrePro(job.pixels, job.width, job.height, job.regionOfInterest ? &*job.regionOfInterest : nullptr,
                    &take) != 0)
        return PreprocessingOutcome::PreProFailed;
    return PreprocessingOutcome::Done;
}

int TransformOf(int orientation)
{
    return orientation == 1 ? kTransformByJaw : orientation == 2 ? kTransformBySide : kTransformByTooth;
}

bool WasCalibrationApplied(const std::string& controlFlag)
{
    return (std::strtoul(controlFlag.c_str(), nullptr, 16) & kCorrectedGain) == kCorrectedGain;
}

} // namespace omvi
