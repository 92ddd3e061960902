#include "Codecs/Codecs.h"
#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Platform/ByteReader.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{

/// Each codec holds the image it decodes and encodes; a quarter of this at the most.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{1} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    Bitmap indexed{.width = 9, .height = 2, .bits = ToBytes(AsBytes(std::string_view{"aaaaabcdeffffggggh"}))};
    indexed.palette['a'].red = 0;
    std::vector<Bytes> seeds{ToBytes(AsBytes(std::string_view{"P3 #c\n1 1 7 1 2 3"}))};
    for (const Bitmap& bitmap : {indexed, ToGrey(indexed), To24Bits(indexed)})
        for (const auto encode : {EncodePcx, EncodePict, EncodePgm, EncodePpm, EncodePsd, EncodeTga})
            seeds.push_back(encode(bitmap));
    return seeds;
}

void Fuzz(ByteView input)
try
{
    const std::optional<Bitmap> bitmap = DecodeByOwnCodec(input);
    if (bitmap && bitmap->bits.size() != PixelBytes(bitmap->width, bitmap->height, bitmap->depth))
        std::abort();
}
catch (const ImagingFailure&)
{
}
catch (const TruncatedInput&)
{
}

} // namespace omvi
