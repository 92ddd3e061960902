#include "Binning.h"

#include "Arithmetic.h"
#include "Lines.h"
#include "Log.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

/// Returns the new length of the lines.
uint32_t BinAlong(Lines lines, uint32_t factor)
{
    for (uint32_t line = 0; line < lines.count; ++line)
        for (uint32_t start = 0, bin = 0; start < lines.length; start += factor, ++bin)
        {
            const uint32_t present = std::min(factor, lines.length - start);
            uint64_t sum = uint64_t{factor - present} * lines.At(line, start + present - 1);
            for (uint32_t i = 0; i < present; ++i)
                sum += lines.At(line, start + i);
            lines.At(line, bin) = static_cast<uint16_t>(sum / factor);
        }
    return DivideRoundingUp(lines.length, factor);
}

} // namespace

bool DoLinearBinning(Image16& image, int32_t factor)
{
    CStepTimer timer{"DoLinearBinning"};
    const auto n = static_cast<uint32_t>(factor);
    timer.Add(" %ux%u", n, n);
    if (factor > 1)
    {
        image.width = BinAlong(RowsOf(image), n);
        image.height = BinAlong(ColumnsOf(image), n);
    }
    return factor >= 1;
}

} // namespace omvi::prepro
