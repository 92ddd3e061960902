#pragma once

#include "Common/Dib/Palette.h"
#include "Platform/Bytes.h"

#include <optional>

namespace omvi
{

/// A 16-bit image has one display value for each sample value.
inline constexpr size_t kLookupTableLength = 65536;

/// An image as a plain value: what a DIB handle pair holds, less the row padding.
struct Bitmap
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t depth = 8; ///< 8 (palette indices), 16 (grey samples) or 24 (blue, green, red)
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    Palette palette = kGreyPalette;      ///< for 8 bits
    std::vector<uint16_t> lookupTable{}; ///< for 16 bits
    Bytes bits{};                        ///< the bottom row first

    size_t RowSize() const { return size_t{width} * (depth / 8); }

    /// Row `y`, counted from the top of the picture.
    std::span<std::byte> Row(uint32_t y) { return std::span{bits}.subspan((height - 1 - y) * RowSize(), RowSize()); }
    ByteView Row(uint32_t y) const { return ByteView{bits}.subspan((height - 1 - y) * RowSize(), RowSize()); }

    bool HasColourPalette() const { return depth == 8 && palette != kGreyPalette; }

    bool operator==(const Bitmap&) const = default;
};

constexpr uint64_t RoundUpTo4(uint64_t value)
{
    return (value + 3) / 4 * 4;
}

/// The bytes that the pixels take. None for an empty image and for one that a DIB could not describe.
std::optional<size_t> PixelBytes(uint64_t width, uint64_t height, uint16_t depth);

void FlipRows(Bitmap& bitmap);

/// Turns 24-bit pixels from blue-green-red into red-green-blue, or back.
void SwapRedAndBlue(std::span<std::byte> pixels);

/// Adds zero columns at the right and zero rows at the bottom. These are measured images: they are never scaled.
void PadToMultiplesOf4(Bitmap& bitmap);

/// A 16-bit image as it is displayed: each sample becomes the high byte of its table entry. Others stay as they are.
void ApplyLookupTable(Bitmap& bitmap);

} // namespace omvi
