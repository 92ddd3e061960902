#include "OrientationMarker.h"

#include "Geometry.h"
#include "Orientation.h"

#include <limits>

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kGlyphSize = 16;
constexpr uint32_t kMargin = 8;
constexpr char kStroke = '1';
constexpr char kOutline = '2';

using Cells = std::array<char, kGlyphSize * kGlyphSize>;

// clang-format off
constexpr std::array<std::string_view, 2> kGlyphs[kGlyphSize] = {
    {"................", "................"},
    {".......2222.....", ".....222222....."},
    {"......21112.....", "...2211111122..."},
    {".....211112.....", "...21112221112.."},
    {"...22111112.....", "..21112..21112.."},
    {"..211221112.....", "..22222..21112.."},
    {"..222.21112.....", ".........21112.."},
    {"..2...21112.....", ".........21112.."},
    {"......21112.....", "........21112..."},
    {"......21112.....", ".......21112...."},
    {"......21112.....", ".....221112....."},
    {"......21112.....", "....211122......"},
    {"......21112.....", "...21112........"},
    {"......21112.....", "...21112222222.."},
    {"......21112.....", "..211111111112.."},
    {"......22222.....", "..222222222222.."},
};
// clang-format on

CImageView<char> ViewOf(Cells& cells)
{
    return {cells.data(), kGlyphSize, kGlyphSize};
}

Cells TurnedGlyph(uint32_t marker, bool mirrored)
{
    Cells upright;
    for (uint32_t y = 0; y < kGlyphSize; ++y)
        std::ranges::copy(kGlyphs[y][marker - 1], ViewOf(upright).Row(y).begin());
    Cells turned;
    Rotate(ViewOf(upright), ViewOf(turned), 1);
    if (mirrored)
        MirrorVertically(ViewOf(turned));
    return turned;
}

} // namespace

template <class Pixel>
void StampOrientationMarker(CImageView<Pixel> image, uint32_t marker, uint32_t baseTransform)
{
    constexpr uint32_t kReach = kMargin + kGlyphSize;
    if ((marker != 1 && marker != 2) || image.width < kReach || image.height < kReach)
        return;
    const bool mirrored = baseTransform & kBaseNotMirrored;
    const bool turned = baseTransform & kBaseQuarterTurns;
    const uint32_t left = turned ? image.width - kReach : kMargin;
    const uint32_t top = turned != mirrored ? image.height - kReach : kMargin;

    constexpr Pixel kWhite = std::numeric_limits<Pixel>::max();
    const Cells cells = TurnedGlyph(marker, mirrored);
    auto cell = cells.begin();
    image.SubView(left, top, kGlyphSize, kGlyphSize).ForEachPixel([&](Pixel& pixel) {
        if (*cell == kStroke)
            pixel = static_cast<Pixel>(kWhite - pixel);
        else if (*cell == kOutline)
            pixel = static_cast<Pixel>(kWhite - 3 * pixel / 4);
        ++cell;
    });
}

template void StampOrientationMarker(CImageView<uint8_t>, uint32_t, uint32_t);
template void StampOrientationMarker(CImageView<uint16_t>, uint32_t, uint32_t);

} // namespace omvi::prepro
