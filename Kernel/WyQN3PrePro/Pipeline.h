#pragma once

#include "DiagnosisFiles.h"
#include "WyQN3PreProCodes.h"

namespace omvi::prepro
{

struct PipelineContext
{
    const QN3IMAGEDATA& record; ///< with a region of interest inside the raw image, and a hard binning of 1 or more
    const CPreProSettings& settings;
    const DiagnosisFiles& diagnosis;
    WorkBuffers& buffers;
    uint32_t& correctionFlags;
};

/// Runs all steps on the record's raw image, in place, and puts the result into the take.
PreProResult RunPipeline(const PipelineContext& context, tagTAKE& take);

} // namespace omvi::prepro
