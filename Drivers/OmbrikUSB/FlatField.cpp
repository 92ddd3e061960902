#include "Drivers/OmbrikUSB/FlatField.h"

#include "Drivers/Common/Calibration/LineInterpolation.h"
#include "Drivers/OmbrikUSB/DefectSearch.h"

#include <numeric>

namespace omvi::ombrik
{
namespace
{

template <class Pixel>
Pixel MeanOf(PixelGrid<Pixel> image)
{
    return static_cast<Pixel>(std::accumulate(image.data, image.data + image.Count(), uint64_t{0}) / image.Count());
}

template <class Pixel>
std::vector<float> ComputeGainFactors(PixelGrid<Pixel> image, const DefectLists& defects)
{
    InterpolateColumns(image, defects.columnDefects);
    InterpolateRows(image, defects.rowDefects);
    const double mean = MeanOf(image);
    std::vector<float> gains(image.Count());
    std::ranges::transform(image.Pixels(), gains.begin(),
                           [&](Pixel value) { return static_cast<float>(mean / value); });
    return gains;
}

} // namespace

template <class Pixel>
std::vector<Pixel> MeanOfStack(std::span<const Pixel> stack, size_t frameSize)
{
    const size_t frameCount = stack.size() / frameSize;
    std::vector<Pixel> means(frameSize);
    for (size_t i = 0; i < frameSize; ++i)
    {
        uint64_t sum = 0;
        for (size_t frame = 0; frame < frameCount; ++frame)
            sum += stack[frame * frameSize + i];
        means[i] = static_cast<Pixel>(sum / frameCount);
    }
    return means;
}

template <class Pixel>
FlatFieldAnalysis AnalyzeFlatField(std::vector<Pixel> pixels, int32_t width, int32_t height)
{
    const PixelGrid<Pixel> image{pixels.data(), width, height};
    FlatFieldAnalysis analysis;
    analysis.defects = FindDefects(image, MeanOf(image));
    analysis.gains = ComputeGainFactors(image, analysis.defects);
    return analysis;
}

template std::vector<uint8_t> MeanOfStack(std::span<const uint8_t>, size_t);
template std::vector<uint16_t> MeanOfStack(std::span<const uint16_t>, size_t);
template FlatFieldAnalysis AnalyzeFlatField(std::vector<uint8_t>, int32_t, int32_t);
template FlatFieldAnalysis AnalyzeFlatField(std::vector<uint16_t>, int32_t, int32_t);

} // namespace omvi::ombrik
