#include "GainMap.h"

#include "Drivers/Common/Calibration/GainPacking.h"
#include "Platform/Bytes.h"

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

uint8_t BinBlock(std::array<uint8_t, 4> block, uint16_t badValue)
{
    for (uint8_t& gain : block)
    {
        if (gain == badValue)
            return gain;
        gain = std::max<uint8_t>(gain, 1);
    }
    return HarmonicMean(block[0], block[1], block[2], block[3]);
}

/// Calls `visit` with the column and row of each defect byte, in the map's order.
template <class Visit>
void ForEachDefect(const GainMap& map, Visit visit)
{
    // Defects are rare, and searching a text is the library's fastest search.
    const std::string_view bytes = AsText(AsBytes(map.bytes));
    for (size_t at = bytes.find(char{kDefectByte}); at != bytes.npos; at = bytes.find(char{kDefectByte}, at + 1))
        visit(static_cast<int32_t>(at) % map.width, static_cast<int32_t>(at) / map.width);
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
    binned.bytes.reserve(binned.Grid().Count());
    for (int32_t y = 0; y < binned.height; ++y)
    {
        const auto upper = map.Grid().Row(2 * y);
        const auto lower = map.Grid().Row(2 * y + 1);
        for (size_t x = 0; x + 1 < upper.size(); x += 2)
            binned.bytes.push_back(BinBlock({upper[x], upper[x + 1], lower[x], lower[x + 1]}, badValue));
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
    std::vector<int32_t> inRow(map.height);
    std::vector<int32_t> inColumn(map.width);
    ForEachDefect(map, [&](int32_t x, int32_t y) {
        ++inRow[y];
        ++inColumn[x];
    });

    DefectLists defects;
    defects.rowDefects = LinesWith(inRow, map.width);
    defects.columnDefects = LinesWith(inColumn, map.height);
    ForEachDefect(map, [&](int32_t x, int32_t y) {
        if (inRow[y] != map.width && inColumn[x] != map.height)
            defects.pixelDefects.push_back(y * map.width + x);
    });
    return defects;
}

void PackGains(const GainMap& map, GainRange range, std::span<uint16_t> packed)
{
    const auto step = static_cast<float>((static_cast<double>(range.maximum) - range.minimum) / UINT8_MAX);
    std::array<uint16_t, UINT8_MAX + 1> packedOf;
    for (size_t byte = 0; byte < packedOf.size(); ++byte)
        packedOf[byte] = PackGain(static_cast<float>(step * static_cast<double>(byte) + range.minimum));
    std::ranges::transform(map.bytes, packed.begin(), [&](uint8_t byte) { return packedOf[byte]; });
}

} // namespace omvi
