#include "ForeignFiles.h"

#include "Codecs/Codecs.h"
#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "WindowsCodecs.h"

namespace omvi
{
namespace
{

template <Bytes (*Encode)(const Bitmap&)>
Bytes Lossless(const Bitmap& bitmap, int)
{
    return Encode(bitmap);
}

Bytes EncodeJpegFile(const Bitmap& bitmap, int quality)
{
    return EncodeJpeg(bitmap.HasColourPalette() ? To24Bits(bitmap) : bitmap, quality);
}

constexpr std::pair<std::string_view, Encoder> kEncoders[] = {
    {".jpg", EncodeJpegFile},      {".bmp", Lossless<EncodeBmp>}, {".pct", Lossless<EncodePict>},
    {".pcx", Lossless<EncodePcx>}, {".pgm", Lossless<EncodePgm>}, {".ppm", Lossless<EncodePpm>},
    {".psd", Lossless<EncodePsd>}, {".tga", Lossless<EncodeTga>},
};

} // namespace

Bitmap DecodeForeignFile(ByteView file)
{
    if (IsJpeg(file) || IsBmp(file) || IsTiff(file))
        return DecodeByWindows(file);
    if (std::optional<Bitmap> bitmap = DecodeByOwnCodec(file))
        return std::move(*bitmap);
    throw ImagingFailure{WindowsCanDecode(file) ? ImagingResult::kUnsupportedFormat : ImagingResult::kFailure};
}

Encoder EncoderFor(std::string_view path)
{
    for (const auto& [extension, encoder] : kEncoders)
        if (EqualsIgnoreCase(ExtensionOf(path), extension))
            return encoder;
    throw ImagingFailure{ImagingResult::kUnsupportedFormat};
}

} // namespace omvi
