#include "OutlierFilters.h"

#include "Log.h"

#include <algorithm>
#include <array>
#include <vector>

namespace omvi::prepro
{
namespace
{

constexpr double kRepeatAbovePercent = 1.0;
constexpr int32_t kRepeatAboveThreshold = 5;

/// A row and its two neighbours as they were before the filter.
struct UnfilteredRows
{
    std::span<const uint16_t> above;
    std::span<const uint16_t> centre;
    std::span<const uint16_t> below;

    std::array<uint16_t, 8> NeighboursOf(size_t x) const
    {
        return {above[x - 1],  above[x],     above[x + 1], centre[x - 1],
                centre[x + 1], below[x - 1], below[x],     below[x + 1]};
    }
};

bool IsSwitchedOn(int32_t threshold)
{
    return threshold >= 0 && threshold <= UINT16_MAX;
}

/// `filterRow` returns how many pixels it has changed; the result is their percentage of the image.
template <class FilterRow>
double FilterInnerRows(Image16 image, FilterRow filterRow)
{
    std::vector<uint16_t> above(image.width);
    std::vector<uint16_t> centre(image.Row(0).begin(), image.Row(0).end());
    size_t changed = 0;
    for (uint32_t y = 1; y + 1 < image.height; ++y)
    {
        above.swap(centre);
        std::ranges::copy(image.Row(y), centre.begin());
        changed += filterRow(UnfilteredRows{above, centre, image.Row(y + 1)}, image.Row(y));
    }
    return static_cast<double>(changed) * 100 / static_cast<double>(image.PixelCount());
}

size_t CorrectDakRow(const UnfilteredRows& rows, std::span<uint16_t> output, int32_t threshold)
{
    size_t changed = 0;
    for (size_t x = 1; x + 1 < output.size(); ++x)
    {
        const int32_t limit = rows.centre[x] - threshold;
        if (std::max({rows.above[x], rows.centre[x - 1], rows.centre[x + 1], rows.below[x]}) >= limit)
            continue;
        int32_t sum = 0;
        int32_t count = 0;
        for (const uint16_t diagonal : {rows.above[x - 1], rows.above[x + 1], rows.below[x - 1], rows.below[x + 1]})
        {
            sum += diagonal;
            count += diagonal != 0;
        }
        if (count != 0 && sum / count < limit)
        {
            output[x] = static_cast<uint16_t>(sum / count);
            ++changed;
        }
    }
    return changed;
}

/// Free of branches, so that the compiler tests eight pixels at a time.
void MarkOutliers(const UnfilteredRows rows, uint16_t threshold, std::span<uint8_t> isOutlier)
{
    const auto excess = [](uint16_t a, uint16_t b) { return static_cast<uint16_t>(std::max(a, b) - b); };
    for (size_t x = 1; x + 1 < isOutlier.size(); ++x)
    {
        uint16_t lowest = UINT16_MAX;
        uint16_t highest = 0;
        for (const uint16_t neighbour : rows.NeighboursOf(x))
        {
            lowest = std::min(lowest, neighbour);
            highest = std::max(highest, neighbour);
        }
        isOutlier[x] = (excess(rows.centre[x], highest) | excess(lowest, rows.centre[x])) > threshold;
    }
}

size_t ReplaceOutliers(const UnfilteredRows& rows, const std::vector<uint8_t>& isOutlier, std::span<uint16_t> output)
{
    size_t changed = 0;
    for (size_t x = 1; x + 1 < output.size(); ++x)
    {
        if (!isOutlier[x])
            continue;
        std::array<uint16_t, 8> sorted = rows.NeighboursOf(x);
        std::ranges::sort(sorted);
        const bool bright = rows.centre[x] > sorted[7];
        output[x] = static_cast<uint16_t>((bright ? sorted[6] + sorted[7] : sorted[0] + sorted[1]) / 2);
        ++changed;
    }
    return changed;
}

/// Returns the percentage of changed pixels.
double SaltAndPepperPass(Image16 image, int32_t threshold)
{
    CStepTimer timer{"DoSaltAndPepperFilter"};
    if (!IsSwitchedOn(threshold))
        return 0;
    std::vector<uint8_t> isOutlier(image.width);
    const double percent = FilterInnerRows(image, [&](const UnfilteredRows& rows, std::span<uint16_t> output) {
        MarkOutliers(rows, static_cast<uint16_t>(threshold), isOutlier);
        return ReplaceOutliers(rows, isOutlier, output);
    });
    timer.Add(" Threshold = %d, %5.4lf%% corrected ", threshold, percent);
    return percent;
}

} // namespace

void DoDAKCorrection(Image16 image, int32_t threshold)
{
    if (!IsSwitchedOn(threshold))
        return;
    CStepTimer timer;
    const double percent = FilterInnerRows(image, [=](const UnfilteredRows& rows, std::span<uint16_t> output) {
        return CorrectDakRow(rows, output, threshold);
    });
    timer.Add("DAK Correction, Threshold = %d, %5.4lf%% corrected ", threshold, percent);
}

void DoSaltAndPepperFilter(Image16 image, int32_t threshold)
{
    while (SaltAndPepperPass(image, threshold) > kRepeatAbovePercent && threshold > kRepeatAboveThreshold)
        continue;
}

} // namespace omvi::prepro
