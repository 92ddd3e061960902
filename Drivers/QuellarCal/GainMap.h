#pragma once

#include "Drivers/Common/Calibration/DefectLists.h"

#include <cstdint>
#include <vector>

namespace omvi
{

/// The gain byte of a defective pixel.
inline constexpr uint8_t kDefectByte = 0;

enum Binning : int16_t
{
    kFullResolution = 1,
    kBinned = 2,
};

/// The gain factors of the bytes 0 and 255; the others lie evenly between them.
struct GainRange
{
    float minimum = 0.5F;
    float maximum = 1.5F;
};

/// One gain byte for each pixel, row after row.
struct GainMap
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;

    PixelGrid<uint8_t> Grid() { return {bytes.data(), width, height}; }
    PixelGrid<const uint8_t> Grid() const { return {bytes.data(), width, height}; }
};

/// Halves the map. A block becomes `badValue` if it holds that, else its truncated harmonic mean. A last
/// odd row or column is dropped.
GainMap Bin2x2(const GainMap& map, uint16_t badValue);

/// Marks the listed defects in the map, after making sure that no real gain reads as one.
void EmbedDefects(GainMap& map, const DefectLists& defects);

/// The wholly defective rows and columns, and the defective pixels outside them, each in ascending order.
DefectLists FindDefects(const GainMap& map);

/// The gain factor of each pixel, as a sensor file holds it.
void PackGains(const GainMap& map, GainRange range, std::span<uint16_t> packed);

} // namespace omvi
