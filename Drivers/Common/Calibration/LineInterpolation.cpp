#include "Drivers/Common/Calibration/LineInterpolation.h"

#include <set>
#include <vector>

namespace omvi
{
namespace
{

/// How one defective line is made of two good ones.
struct Blend
{
    int32_t line;
    int32_t before;
    int32_t after;
    double beforeWeight;
    double afterWeight;

    template <class Pixel>
    Pixel Mix(Pixel beforeValue, Pixel afterValue) const
    {
        return static_cast<Pixel>(afterValue * afterWeight + beforeValue * beforeWeight);
    }
};

Blend CopyOf(int32_t line, int32_t source)
{
    return {line, source, source, 1.0, 0.0};
}

Blend Between(int32_t line, int32_t before, int32_t after)
{
    const double distance = after - before;
    return {line, before, after, 1.0 - (line - before) / distance, 1.0 - (after - line) / distance};
}

std::vector<Blend> PlanBlends(std::span<const int32_t> listed, int32_t lineCount)
{
    std::set<int32_t> lines(listed.begin(), listed.end());
    std::erase_if(lines, [&](int32_t line) { return line < 0 || line >= lineCount; });

    std::vector<Blend> blends;
    for (auto run = lines.begin(); run != lines.end();)
    {
        const int32_t before = *run - 1;
        int32_t after = *run;
        for (; run != lines.end() && *run == after; ++run)
            ++after;

        for (int32_t line = before + 1; line < after; ++line)
        {
            if (before >= 0 && after < lineCount)
                blends.push_back(Between(line, before, after));
            else if (before >= 0)
                blends.push_back(CopyOf(line, before));
            else if (after < lineCount)
                blends.push_back(CopyOf(line, after));
        }
    }
    return blends;
}

} // namespace

template <class Pixel>
void InterpolateColumns(PixelGrid<Pixel> image, std::span<const int32_t> columns)
{
    for (const Blend& blend : PlanBlends(columns, image.width))
        for (int32_t y = 0; y < image.height; ++y)
            image.At(blend.line, y) = blend.Mix(image.At(blend.before, y), image.At(blend.after, y));
}

template <class Pixel>
void InterpolateRows(PixelGrid<Pixel> image, std::span<const int32_t> rows)
{
    for (const Blend& blend : PlanBlends(rows, image.height))
        for (int32_t x = 0; x < image.width; ++x)
            image.At(x, blend.line) = blend.Mix(image.At(x, blend.before), image.At(x, blend.after));
}

template void InterpolateColumns(PixelGrid<uint8_t>, std::span<const int32_t>);
template void InterpolateColumns(PixelGrid<uint16_t>, std::span<const int32_t>);
template void InterpolateRows(PixelGrid<uint8_t>, std::span<const int32_t>);
template void InterpolateRows(PixelGrid<uint16_t>, std::span<const int32_t>);

} // namespace omvi
