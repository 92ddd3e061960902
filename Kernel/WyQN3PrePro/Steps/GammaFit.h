#pragma once

#include "Histogram.h"
#include "TransferCurve.h"

namespace omvi::prepro
{

/// The gamma of a curve that cannot be fitted.
inline constexpr double kLowestFittedGamma = 2;

/// Pixel values from `begin` up to, not including, `end`.
struct ValueRange
{
    uint32_t begin;
    uint32_t end;

    bool IsEmpty() const { return end <= begin; }
};

/// The gamma, from 2 to 20, with which the curve laid over `section` gives the pixels in `measured` the target mean.
/// The section must not pass the histogram's maximum; the curve's own gamma is not used.
double AdjustGamma(TransferCurve curve, double targetMean, const Histogram& histogram, ValueRange section,
                   ValueRange measured);

} // namespace omvi::prepro
