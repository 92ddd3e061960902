#include "Codecs/Codecs.h"

namespace omvi
{

std::optional<Bitmap> DecodeByOwnCodec(ByteView file)
{
    struct Decoder
    {
        bool (*recognises)(ByteView);
        Bitmap (*decode)(ByteView);
    };
    // The surest signatures come first.
    static constexpr Decoder kDecoders[] = {
        {IsPsd, DecodePsd}, {IsPnm, DecodePnm}, {IsPcx, DecodePcx}, {IsTga, DecodeTga}, {IsPict, DecodePict},
    };
    for (const Decoder& decoder : kDecoders)
        if (decoder.recognises(file))
            return decoder.decode(file);
    return std::nullopt;
}

} // namespace omvi
