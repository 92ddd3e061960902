#pragma once

#include "Platform/Bytes.h"

#include <array>
#include <cstdint>

namespace omvi
{

/// A file may hold any other value too.
enum class DefectKind : uint8_t
{
    Pixel = 0,
    Row = 1,
    Column = 2,
};

/// One entry of the defect list, which a sensor file carries as its byte block.
struct DefectEntry
{
    /// The list's header, and each entry after it.
    static constexpr size_t kListHeaderSize = 22;
    static constexpr size_t kSize = 8;

    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t neighbourMask = 0; ///< a set bit marks a usable neighbour, see `kDefectNeighbours`
    DefectKind kind = DefectKind::Pixel;
    uint16_t length = 1; ///< along the row or column

    bool operator==(const DefectEntry&) const = default;
};

struct DefectNeighbour
{
    uint8_t bit;
    int dx;
    int dy;
};

/// The bits of the neighbour mask: clockwise from the upper left.
inline constexpr std::array<DefectNeighbour, 8> kDefectNeighbours{{
    {0x01, -1, -1},
    {0x02, 0, -1},
    {0x04, 1, -1},
    {0x08, 1, 0},
    {0x10, 1, 1},
    {0x20, 0, 1},
    {0x40, -1, 1},
    {0x80, -1, 0},
}};

/// The list states its size twice, and its readers differ in which they go by.
enum class DefectListSize
{
    GroupCounts, ///< the sum of the pixel, row and column counts (the preprocessing)
    ByteLength,  ///< the length of the entry array, but no more than the whole entries that are there (the drivers)
};

/// The entries in list order. Throws `TruncatedInput` when the group counts announce more than the list holds.
std::vector<DefectEntry> ParseDefectList(ByteView list, DefectListSize goBy);

/// The list of these entries, which come as pixels, then rows, then columns. A sensor file has room for 8189.
Bytes EncodeDefectList(std::span<const DefectEntry> entries);

} // namespace omvi
