#pragma once

#include <array>
#include <cstdint>

namespace omvi
{

/// Laid out as an `RGBQUAD`.
struct PaletteEntry
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;

    constexpr bool IsGrey() const { return red == green && green == blue; }

    /// Compares the colour alone.
    constexpr bool operator==(const PaletteEntry& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

/// For files that store a palette one component after another.
inline constexpr std::array kRedGreenBlue{&PaletteEntry::red, &PaletteEntry::green, &PaletteEntry::blue};

using Palette = std::array<PaletteEntry, 256>;

/// Entry i is the grey i.
inline constexpr Palette kGreyPalette = [] {
    Palette palette;
    uint8_t level = 0;
    for (PaletteEntry& entry : palette)
    {
        entry = {level, level, level};
        ++level;
    }
    return palette;
}();

} // namespace omvi
