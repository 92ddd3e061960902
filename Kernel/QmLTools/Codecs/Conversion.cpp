#include "Codecs/Conversion.h"

#include "Common/Dib/ColourQuantiser.h"

namespace omvi
{
namespace
{

size_t PixelCount(const Bitmap& bitmap)
{
    return size_t{bitmap.width} * bitmap.height;
}

PaletteEntry ColourOf(const Bitmap& bitmap, size_t pixel)
{
    const auto at = [&](size_t i) { return std::to_integer<uint8_t>(bitmap.bits[i]); };
    return bitmap.depth == 8 ? bitmap.palette[at(pixel)]
                             : PaletteEntry{at(3 * pixel), at(3 * pixel + 1), at(3 * pixel + 2)};
}

/// The weights of ITU-R BT.601. They add up to one, so a grey keeps its value.
std::byte Luminance(PaletteEntry colour)
{
    return static_cast<std::byte>((299 * colour.red + 587 * colour.green + 114 * colour.blue + 500) / 1000);
}

bool IsAllGrey(const Bitmap& bitmap)
{
    for (size_t i = 0; i < PixelCount(bitmap); ++i)
        if (!ColourOf(bitmap, i).IsGrey())
            return false;
    return true;
}

Bitmap WithPixels(const Bitmap& shape, uint16_t depth, Bytes bits, const Palette& palette = kGreyPalette)
{
    return {shape.width, shape.height, depth, shape.xPelsPerMeter, shape.yPelsPerMeter, palette, {}, std::move(bits)};
}

} // namespace

Bitmap To24Bits(Bitmap bitmap)
{
    ApplyLookupTable(bitmap);
    if (bitmap.depth == 24)
        return bitmap;
    Bytes bits;
    bits.reserve(3 * PixelCount(bitmap));
    for (size_t i = 0; i < PixelCount(bitmap); ++i)
    {
        const PaletteEntry colour = ColourOf(bitmap, i);
        bits.insert(bits.end(), {std::byte{colour.blue}, std::byte{colour.green}, std::byte{colour.red}});
    }
    return WithPixels(bitmap, 24, std::move(bits));
}

Bitmap To8Bits(Bitmap bitmap)
{
    ApplyLookupTable(bitmap);
    if (bitmap.depth == 8)
        return bitmap;
    QuantisedPixels quantised = QuantiseColours(bitmap.bits);
    return WithPixels(bitmap, 8, std::move(quantised.indices), quantised.palette);
}

Bitmap ToGrey(Bitmap bitmap)
{
    ApplyLookupTable(bitmap);
    Bytes bits(PixelCount(bitmap));
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = Luminance(ColourOf(bitmap, i));
    return WithPixels(bitmap, 8, std::move(bits));
}

Bitmap Normalise(Bitmap bitmap)
{
    ApplyLookupTable(bitmap);
    bitmap = IsAllGrey(bitmap) ? ToGrey(std::move(bitmap)) : To24Bits(std::move(bitmap));
    PadToMultiplesOf4(bitmap);
    return bitmap;
}

} // namespace omvi
