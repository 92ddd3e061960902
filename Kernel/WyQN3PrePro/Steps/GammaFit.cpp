#include "GammaFit.h"

#include "Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace omvi::prepro
{
namespace
{

constexpr double kSecondGuess = 3;
constexpr double kHighestGamma = 20;
constexpr double kSmallestMeasuredShare = 0.1;
constexpr double kTolerance = 0.01;
constexpr uint32_t kMostSteps = 8;
constexpr double kMeanOfNothing = 0.5;

struct Trial
{
    double gamma;
    double error;
};

double MeanTransfer(const TransferCurve& curve, const Histogram& histogram, ValueRange section, ValueRange measured)
{
    const ValueRange range{std::max(measured.begin, section.begin), std::min(measured.end, section.end)};
    if (range.IsEmpty())
        return kMeanOfNothing;
    const uint32_t pixels = histogram.CumulativeCount(range.end) - histogram.CumulativeCount(range.begin);
    const double length = section.end - section.begin;
    const double step = -1 / length;
    double x = 1 - (range.begin - section.begin) / length;
    double sum = 0;
    for (uint32_t value = range.begin; value < range.end; ++value, x += step)
        sum += curve(x) * histogram.Count(value);
    return sum / pixels;
}

bool HasSettled(const Trial& previous, const Trial& last)
{
    return (std::abs(previous.error) <= kTolerance && std::abs(last.error) <= kTolerance) ||
           std::abs(last.gamma - previous.gamma) <= kTolerance;
}

} // namespace

double AdjustGamma(TransferCurve curve, double targetMean, const Histogram& histogram, ValueRange section,
                   ValueRange measured)
{
    CStepTimer timer{"CExpTransfer::AdjustGamma"};
    const double share =
        histogram.GetCumulativeFraction(measured.end) - histogram.GetCumulativeFraction(measured.begin);
    timer.Add("AdjustGammaParams\t%u\t%u\t%u\t%u\t%5.4lf\n", section.begin, section.end, measured.begin, measured.end,
              share);
    if (section.IsEmpty() || measured.IsEmpty() || share < kSmallestMeasuredShare)
        return kLowestFittedGamma;

    const auto trial = [&](double gamma) {
        curve.gamma = gamma;
        return Trial{gamma, MeanTransfer(curve, histogram, section, measured) - targetMean};
    };
    Trial previous = trial(kLowestFittedGamma);
    Trial last = trial(kSecondGuess);
    uint32_t steps = 0;
    for (; !HasSettled(previous, last) && steps < kMostSteps && last.gamma >= kLowestFittedGamma; ++steps)
    {
        const double secant =
            (last.error * previous.gamma - previous.error * last.gamma) / (last.error - previous.error);
        if (!std::isfinite(secant))
            break;
        previous = std::exchange(last, trial(secant));
    }

    curve.gamma = std::clamp(last.gamma, kLowestFittedGamma, kHighestGamma);
    timer.Add(" Gamma =\t%5.4lf\tAlpha =\t%5.4lf\tBeta =\t%5.4lf\tA =\t%5.4lf\tn=%u", curve.gamma, curve.Alpha(),
              curve.beta, curve.a, steps);
    return curve.gamma;
}

} // namespace omvi::prepro
