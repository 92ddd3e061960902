#include "Format/FileIoFailure.h"
#include "Format/ImageFile.h"
#include "Format/ImageFileReader.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

ImageFile SmallImage(uint16_t depth)
{
    return {.bitmap = {.width = 4, .height = 4, .depth = depth, .lookupTable = {0, 1, 2}, .bits = Bytes(depth * 2u)},
            .description = {"a comment of some length", "<EXTENSION></EXTENSION>"}};
}

void CheckSize(const LoadedImage& image)
{
    const Bitmap& bitmap = image.bitmap;
    if (!image.jpeg && bitmap.bits.size() != PixelBytes(bitmap.width, bitmap.height, bitmap.depth))
        std::abort();
}

void MayRefuse(auto action)
try
{
    action();
}
catch (const FileIoFailure&)
{
}
catch (const TruncatedInput&)
{
}

} // namespace

/// An image file is read, imported as TIFF and updated, each holding an image; a quarter of this at the most.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{1} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    ImageFile indexed = SmallImage(8);
    indexed.bitmap.palette[0].red = 1;
    std::vector<Bytes> seeds{EncodeJpegImageFile(SmallImage(24), Bytes(8))};
    for (const ImageFile& image : {SmallImage(8), SmallImage(16), SmallImage(24), indexed})
        seeds.push_back(EncodeImageFile(image, RowOrder::TopDown));
    return seeds;
}

void Fuzz(ByteView input)
{
    MayRefuse([&] { CheckSize(ReadImageFile(input, ImagePart::kAll)); });
    MayRefuse([&] { CheckSize(ImportTiffFile(input, ImagePart::kAll)); });
    MayRefuse([&] { UpdateImageFile(input, SmallImage(8), ImagePart::kAll); });
}

} // namespace omvi
