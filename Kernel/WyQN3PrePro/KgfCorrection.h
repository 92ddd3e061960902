#pragma once

#include "ImageData.h"

namespace omvi::prepro
{

struct WantedCorrections
{
    bool gain;
    bool defects;
};

/// Corrects the image with the record's sensor file and returns the correction flags of what was done. A file that is
/// missing or does not fit is only logged: an uncorrected image is better than another exposure.
uint32_t DoKGFCorrection(Image16 image, const QN3IMAGEDATA& record, WantedCorrections wanted);

} // namespace omvi::prepro
