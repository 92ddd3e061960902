#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// The values of the setting DENOISINGPARAMS; all but the first two are in thousandths.
struct DenoisingParameters
{
    int32_t method; ///< 1 is the diffusion filter; any other value switches the denoising off
    int32_t edgeThreshold;
    int32_t scale;
    int32_t timeStep;
    int32_t edgeThresholdFactor;
};

struct WorkBuffers
{
    CImageBuffer<uint16_t> pixels;
    CImageBuffer<float> weights;
};

/// Smooths the noise and keeps the edges. Without the memory for it the image stays as noisy as it is.
void DenoisingFilter(Image16 image, const DenoisingParameters& parameters, double pixelsPerMicrometre,
                     WorkBuffers& buffers);

} // namespace omvi::prepro
