#include "Drivers/Common/Calibration/DefectBlock.h"

#include "Common/Image/DefectList.h"

#include <set>
#include <utility>

namespace omvi
{
namespace
{

/// Tells which neighbours of a defect can be used to rebuild it.
class Neighbourhood
{
public:
    Neighbourhood(const DefectLists& defects, int32_t width)
        : m_pixels(defects.pixelDefects.begin(), defects.pixelDefects.end()),
          m_rows(defects.rowDefects.begin(), defects.rowDefects.end()),
          m_columns(defects.columnDefects.begin(), defects.columnDefects.end()), m_width{width}
    {
    }

    uint8_t DefectNeighbourMask(const DefectEntry& entry) const
    {
        uint8_t mask = 0;
        for (const DefectNeighbour& neighbour : kDefectNeighbours)
            if (IsUsable(entry, neighbour))
                mask |= neighbour.bit;
        return mask;
    }

private:
    bool IsUsable(const DefectEntry& entry, const DefectNeighbour& neighbour) const
    {
        const int64_t x = entry.x + neighbour.dx;
        const int64_t y = entry.y + neighbour.dy;
        const bool rowIsBad = neighbour.dy != 0 && m_rows.contains(y);
        const bool columnIsBad = neighbour.dx != 0 && m_columns.contains(x);
        if (entry.kind == DefectKind::Row)
            return neighbour.dx == 0 && !rowIsBad;
        if (entry.kind == DefectKind::Column)
            return neighbour.dy == 0 && !columnIsBad;
        // Stored files take a pixel's neighbours by index, without regard to row ends and borders.
        return !rowIsBad && !columnIsBad && !m_pixels.contains(y * m_width + x);
    }

    std::set<int64_t> m_pixels;
    std::set<int64_t> m_rows;
    std::set<int64_t> m_columns;
    int32_t m_width;
};

} // namespace

DefectLists ParseDefectBlock(ByteView block, int32_t width)
{
    DefectLists defects;
    for (const DefectEntry& entry : ParseDefectList(block, DefectListSize::ByteLength))
    {
        const int64_t index = int64_t{entry.y} * width + entry.x;
        if (entry.kind == DefectKind::Pixel && std::in_range<int32_t>(index))
            defects.pixelDefects.push_back(static_cast<int32_t>(index));
        else if (entry.kind == DefectKind::Row)
            defects.rowDefects.push_back(entry.y);
        else if (entry.kind == DefectKind::Column)
            defects.columnDefects.push_back(entry.x);
    }
    return defects;
}

Bytes EncodeDefectBlock(const DefectLists& defects, int32_t width, int32_t height)
{
    const Neighbourhood neighbourhood{defects, width};
    std::vector<DefectEntry> entries;
    const auto add = [&](DefectKind kind, int32_t x, int32_t y, int32_t length) {
        if (!std::in_range<uint16_t>(x) || !std::in_range<uint16_t>(y))
            return;
        DefectEntry entry{static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, kind, static_cast<uint16_t>(length)};
        entry.neighbourMask = neighbourhood.DefectNeighbourMask(entry);
        entries.push_back(entry);
    };

    for (const int32_t index : defects.pixelDefects)
        add(DefectKind::Pixel, index % width, index / width, 1);
    for (const int32_t y : defects.rowDefects)
        add(DefectKind::Row, 0, y, width);
    for (const int32_t x : defects.columnDefects)
        add(DefectKind::Column, x, 0, height);
    return EncodeDefectList(entries);
}

} // namespace omvi
