#include "Codecs/Codecs.h"
#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Codecs/Rows.h"
#include "Platform/Text.h"

#include <charconv>

namespace omvi
{
namespace
{

constexpr char kTextGrey = '2', kTextColour = '3', kBinaryGrey = '5', kBinaryColour = '6';

/// Takes the next number from `text`, passing over white space and comments.
uint32_t TakeNumber(std::string_view& text)
{
    for (text = TrimLeft(text); text.starts_with('#'); text = TrimLeft(text))
        text.remove_prefix(std::min(text.find_first_of("\r\n"), text.size()));
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Expect(error == std::errc{});
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

Bytes Encode(char type, Bitmap bitmap)
{
    if (bitmap.depth == 24)
        SwapRedAndBlue(bitmap.bits);
    FlipRows(bitmap);
    Bytes file = ToBytes(AsBytes(Format("P%c\n%u %u\n255\n", type, bitmap.width, bitmap.height)));
    Append(file, bitmap.bits);
    return file;
}

} // namespace

bool IsPnm(ByteView file)
{
    const std::string_view text = AsText(file);
    return text.size() > 2 && text[0] == 'P' && kWhiteSpace.find(text[2]) != std::string_view::npos &&
           (text[1] == kTextGrey || text[1] == kTextColour || text[1] == kBinaryGrey || text[1] == kBinaryColour);
}

Bitmap DecodePnm(ByteView file)
{
    const char type = AsText(file)[1];
    std::string_view text = AsText(file).substr(2);
    const uint32_t width = TakeNumber(text);
    const uint32_t height = TakeNumber(text);
    const uint32_t maximum = TakeNumber(text);
    Expect(maximum >= 1 && maximum <= UINT16_MAX);
    Bitmap bitmap = StartBitmap(width, height, type == kTextGrey || type == kBinaryGrey ? 8 : 24);

    ByteReader binary{AsBytes(text), std::endian::big};
    binary.Skip(1);
    const auto nextSample = [&]() -> uint32_t {
        if (type == kTextGrey || type == kTextColour)
            return TakeNumber(text);
        return maximum > UINT8_MAX ? binary.Read<uint16_t>() : binary.Read<uint8_t>();
    };
    for (size_t left = bitmap.RowSize() * height; left > 0; --left)
        bitmap.bits.push_back(static_cast<std::byte>((std::min(nextSample(), maximum) * 255 + maximum / 2) / maximum));

    if (bitmap.depth == 24)
        SwapRedAndBlue(bitmap.bits);
    FlipRows(bitmap);
    return bitmap;
}

Bytes EncodePgm(const Bitmap& bitmap)
{
    return Encode(kBinaryGrey, ToGrey(bitmap));
}

Bytes EncodePpm(const Bitmap& bitmap)
{
    return Encode(kBinaryColour, To24Bits(bitmap));
}

} // namespace omvi
