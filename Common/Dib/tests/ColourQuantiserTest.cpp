#include "Common/Dib/ColourQuantiser.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

/// The largest error of any component of any pixel.
int WorstError(const std::vector<uint8_t>& pixels)
{
    const QuantisedPixels result = QuantiseColours(AsBytes(pixels));
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        const PaletteEntry entry = result.palette[std::to_integer<size_t>(result.indices.at(i / 3))];
        worst = std::max({worst, std::abs(entry.blue - pixels[i]), std::abs(entry.green - pixels[i + 1]),
                          std::abs(entry.red - pixels[i + 2])});
    }
    return worst;
}

TEST(ColourQuantiser, KeepsUpTo256ColoursExactly)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 256; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(200 + i % 2)});
    EXPECT_EQ(WorstError(pixels), 0);
}

TEST(ColourQuantiser, OrdersThePaletteByRedThenGreenThenBlue)
{
    const std::vector<uint8_t> redGreenBlue{0, 0, 255, 0, 255, 0, 255, 0, 0};
    EXPECT_EQ(QuantiseColours(AsBytes(redGreenBlue)).indices, (Bytes{std::byte{2}, std::byte{1}, std::byte{0}}));
}

TEST(ColourQuantiser, MergesOnlyNeighboursWhenThereAreMoreColours)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 64 * 64; ++i)
        pixels.insert(pixels.end(), {uint8_t(i % 64 * 4), uint8_t(i / 64 * 4), 90});
    EXPECT_LE(WorstError(pixels), 8);
}

} // namespace
} // namespace omvi
