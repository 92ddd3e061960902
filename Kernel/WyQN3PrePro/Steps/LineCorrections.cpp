#include "LineCorrections.h"

#include "Arithmetic.h"
#include "Lines.h"
#include "Log.h"
#include "Statistics.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kLargestThreshold = 65000;

void ReplaceByNeighbours(Lines lines, uint32_t line)
{
    for (uint32_t i = 0; i < lines.length; ++i)
        lines.At(line, i) = static_cast<uint16_t>((lines.At(line - 1, i) + lines.At(line + 1, i)) / 2);
}

/// Returns how many lines were replaced.
uint32_t CorrectOutlyingLines(Lines lines, const char* name, const std::vector<float>& means, float threshold)
{
    uint32_t corrected = 0;
    for (uint32_t line = 1; line + 1 < lines.count; ++line)
    {
        const float before = means[line - 1];
        const float mean = means[line];
        const float after = means[line + 1];
        const bool dark = before - threshold > mean && after - threshold > mean;
        const bool bright = before + threshold < mean && after + threshold < mean;
        if (!dark && !bright)
            continue;
        Log(" Correction of defect %s %u\t%u\t%u\t%u\t%u\n", name, line, Truncate(threshold), Truncate(before),
            Truncate(mean), Truncate(after));
        ReplaceByNeighbours(lines, line);
        ++corrected;
    }
    return corrected;
}

} // namespace

void AutoCorrectDefectRowCols(Image16 image, uint32_t threshold)
{
    if (threshold == 0 || threshold > kLargestThreshold)
        return;
    CStepTimer timer{"AutoCorrectDefectRowCols"};
    const auto limit = static_cast<float>(threshold);
    uint32_t corrected = CorrectOutlyingLines(ColumnsOf(image), "col", ColumnMeans<float>(image), limit);
    corrected += CorrectOutlyingLines(RowsOf(image), "row", RowMeans(image), limit);
    if (corrected != 0)
        timer.Add(" %u ", corrected);
}

void RemoveDarkCurrentArtifact(Image16 image, uint32_t threshold)
{
    if (threshold == 0)
        return;
    const CStepTimer timer{"RemoveDarkCurrentArtifact"};
    const std::vector<uint32_t> means = ColumnMeans<uint32_t>(image);
    uint32_t depth = 0;
    uint32_t column = 0;
    for (uint32_t x = 1; x + 1 < image.width; ++x)
    {
        const uint32_t rim = std::min(means[x - 1], means[x + 1]);
        if (rim > means[x] + depth)
        {
            depth = rim - means[x];
            column = x;
        }
    }
    if (depth <= threshold)
    {
        Log("No dark current artifact peak (max %u at %u)\n", depth, column);
        return;
    }
    Log("Dark current artifact peak: %u at col %u\n", depth, column);
    ReplaceByNeighbours(ColumnsOf(image), column);
}

} // namespace omvi::prepro
