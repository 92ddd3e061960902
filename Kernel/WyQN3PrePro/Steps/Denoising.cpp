#include "Denoising.h"

#include "Arithmetic.h"
#include "DiffusionStep.h"
#include "Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace omvi::prepro
{
namespace
{

constexpr int32_t kDiffusionMethod = 1;
constexpr double kReferencePitchMicrometres = 15;
constexpr float kLowestEdgeThreshold = 5;
constexpr float kShortestTimeStep = 0.1f;
constexpr float kFallbackTimeStep = 5;
constexpr int32_t kTableSize = 4000;

/// How far the filter goes, in the units of the image.
struct Schedule
{
    float edgeThreshold;
    float edgeThresholdFactor;
    float timeStep;
    uint32_t steps;
};

Schedule MakeSchedule(const DenoisingParameters& parameters, double pixelsPerMicrometre)
{
    const auto fineness = static_cast<float>(kReferencePitchMicrometres * pixelsPerMicrometre);
    Log("rFactor = %f\n", fineness);
    const float root = std::sqrt(std::min(fineness, 1.0f));
    const auto thousandths = [](float factor, int32_t value) {
        return static_cast<float>(factor * static_cast<float>(value) * 0.001);
    };

    const float edgeThreshold = static_cast<float>(parameters.edgeThreshold) / root;
    const float scale = thousandths(root, parameters.scale);
    const float longestStep = thousandths(root, parameters.timeStep);
    float factor = thousandths(1, parameters.edgeThresholdFactor);
    if (factor <= 0.1f || factor > 1)
        factor = 1;

    const float totalTime = Square(scale) * 0.5f;
    const uint32_t steps =
        Truncate(totalTime / (longestStep < kShortestTimeStep ? kFallbackTimeStep : longestStep)) + 1;
    const float timeStep = totalTime / static_cast<float>(steps);
    Log("udwNumberOfSteps = %u rScale = %f rEdgeThreshold = %f rEdgeThresholdFactor = %f rTotalTime = %f "
        "rTimeStep = %f\n",
        steps, scale, edgeThreshold, factor, totalTime, timeStep);
    return {edgeThreshold, factor, timeStep, steps};
}

/// From 1 in flat areas down to 0 across strong edges.
float Diffusivity(float contrast)
{
    return 1 - std::exp(-530400.0f / Square(contrast));
}

const std::array<float, kTableSize>& DiffusivityTable()
{
    static const auto table = [] {
        std::array<float, kTableSize> entries{1};
        for (size_t i = 1; i < entries.size(); ++i)
            entries[i] = Diffusivity(static_cast<float>(i));
        return entries;
    }();
    return table;
}

void CalculateGradWeight(Image16 image, CImageView<float> weights, float edgeThreshold)
{
    const CStepTimer timer{"CalculateGradWeight"};
    const float contrastScale = Square(10 / edgeThreshold);
    const auto& table = DiffusivityTable();
    std::ranges::fill(weights.Row(0), 1.0f);
    std::ranges::fill(weights.Row(image.height - 1), 1.0f);
    for (uint32_t y = 1; y + 1 < image.height; ++y)
    {
        // Two loops, of which the first can be vectorised: the row holds the contrasts before it holds the weights.
        const std::span<float> row = weights.Row(y);
        for (size_t x = 1; x + 1 < row.size(); ++x)
        {
            const auto across = static_cast<float>(image.At(x + 1, y) - image.At(x - 1, y));
            const auto down = static_cast<float>(image.At(x, y + 1) - image.At(x, y - 1));
            row[x] = (Square(across) + Square(down)) * contrastScale;
        }
        for (size_t x = 1; x + 1 < row.size(); ++x)
        {
            const float rounded = row[x] + 0.5f;
            row[x] = rounded < kTableSize ? table[static_cast<uint32_t>(rounded)] : Diffusivity(row[x]);
        }
        row.front() = row.back() = 1;
    }
}

void AOSDiffusionFilter(Image16 image, const DenoisingParameters& parameters, double pixelsPerMicrometre,
                        WorkBuffers& buffers)
{
    const CStepTimer timer{"AOSDiffusionFilter"};
    const Schedule schedule = MakeSchedule(parameters, pixelsPerMicrometre);
    const Image16 work = buffers.pixels.Resize(image.width, image.height);
    const CImageView<float> weights = buffers.weights.Resize(image.width, image.height);
    float edgeThreshold = schedule.edgeThreshold;
    for (uint32_t step = 0; step < schedule.steps; ++step)
    {
        CalculateGradWeight(image, weights, edgeThreshold);
        AOSDiffusionFilterStep(image, work, weights, schedule.timeStep);
        edgeThreshold = std::max(edgeThreshold * schedule.edgeThresholdFactor, kLowestEdgeThreshold);
    }
}

} // namespace

void DenoisingFilter(Image16 image, const DenoisingParameters& parameters, double pixelsPerMicrometre,
                     WorkBuffers& buffers)
{
    CStepTimer timer{"DenoisingFilter"};
    timer.Add(" %d\t%d\t%d\t%d\t%d\t", parameters.method, parameters.edgeThreshold, parameters.scale,
              parameters.timeStep, parameters.edgeThresholdFactor);
    // With a threshold of 0 everything is an edge.
    if (parameters.method != kDiffusionMethod || parameters.edgeThreshold == 0)
        return;
    try
    {
        AOSDiffusionFilter(image, parameters, pixelsPerMicrometre, buffers);
    }
    catch (const std::bad_alloc&)
    {
        // A noisy image is better than another exposure.
    }
}

} // namespace omvi::prepro
