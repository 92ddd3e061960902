#include "GainMap.h"

#include "Drivers/Common/Calibration/GainPacking.h"

#include <algorithm>
#include <array>

namespace omvi
{
namespace
{

/// 4 / (1/a + 1/b + 1/c + 1/d) as one division of whole numbers: added up as written, four bytes of 93 give 92.
uint8_t HarmonicMean(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return static_cast<uint8_t>(4.0 * (a * b) * (c * d) / (a * b * (c + d) + c * d * (a + b)));
}

uint8_t BinBlock(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint16_t badValue)
{
    if (a == badValue || b == badValue || c == badValue || d == badValue)
        return static_cast<uint8_t>(badValue);
    return HarmonicMean(std::max(a, 1U), std::max(b, 1U), std::max(c, 1U), std::max(d, 1U));
}

/// The indices of all defect bytes, ascending.
std::vector<int32_t> DefectIndices(const GainMap& map)
{
    std::vector<int32_t> indices;
    const auto end = map.bytes.end();
    for (auto at = map.bytes.begin(); (at = std::find(at, end, kDefectByte)) != end; ++at)
        indices.push_back(static_cast<int32_t>(at - map.bytes.begin()));
    return indices;
}

std::vector<int32_t> LinesWith(const std::vector<int32_t>& defectCounts, int32_t count)
{
    std::vector<int32_t> lines;
    for (size_t line = 0; line < defectCounts.size(); ++line)
        if (defectCounts[line] == count)
            lines.push_back(static_cast<int32_t>(line));
    return lines;
}

} // namespace

GainMap Bin2x2(const GainMap& map, uint16_t badValue)
{
    GainMap binned{map.width / 2, map.height / 2, {}};
    binned.bytes.resize(binned.Grid().Count());
    for (int32_t y = 0; y < binned.height; ++y)
    {
        const auto upper = map.Grid().Row(2 * y);
        const auto lower = map.Grid().Row(2 * y + 1);
        const auto row = binned.Grid().Row(y);
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = BinBlock(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1], badValue);
    }
    return binned;
}

void EmbedDefects(GainMap& map, const DefectLists& defects)
{
    std::ranges::replace(map.bytes, kDefectByte, uint8_t{kDefectByte + 1});
    MarkDefects(map.Grid(), defects, kDefectByte);
}

DefectLists FindDefects(const GainMap& map)
{
    std::vector<int32_t> pixels = DefectIndices(map);
    std::vector<int32_t> inRow(map.height);
    std::vector<int32_t> inColumn(map.width);
    for (const int32_t index : pixels)
    {
        ++inRow[index / map.width];
        ++inColumn[index % map.width];
    }
    std::erase_if(pixels, [&](int32_t index) {
        return inRow[index / map.width] == map.width || inColumn[index % map.width] == map.height;
    });
    return {.pixelDefects = std::move(pixels),
            .rowDefects = LinesWith(inRow, map.width),
            .columnDefects = LinesWith(inColumn, map.height)};
}

void PackGains(const GainMap& map, GainRange range, std::span<uint16_t> packed)
{
    // The step is taken in double and each factor in float: a factor rounded once from double can pack one unit higher.
    const auto step = static_cast<float>((static_cast<double>(range.maximum) - range.minimum) / UINT8_MAX);
    std::array<uint16_t, UINT8_MAX + 1> packedOf;
    for (size_t byte = 0; byte < packedOf.size(); ++byte)
        packedOf[byte] = PackGain(step * static_cast<float>(byte) + range.minimum);
    std::ranges::transform(map.bytes, packed.begin(), [&](uint8_t byte) { return packedOf[byte]; });
}

} // namespace omvi
