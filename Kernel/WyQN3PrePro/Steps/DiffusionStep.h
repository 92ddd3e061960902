#pragma once

#include "ImageView.h"

namespace omvi::prepro
{

/// One step of diffusion by additive operator splitting: the image becomes the mean of itself diffused along its
/// columns and diffused along its rows. `work` and `weights` have the image's size; `work` is overwritten.
void AOSDiffusionFilterStep(Image16 image, Image16 work, CImageView<float> weights, float timeStep);

} // namespace omvi::prepro
