#include "FrameConversion.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Simulators/Phantom/Frame.h"
#include "Tests/Support/Fuzzing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace omvi
{
namespace
{

using namespace quellar;

constexpr uint8_t kUnchangedGain = 100;

/// An image of any samples, as the sensor would read it out, and the gain correction in its flash.
struct Exposure
{
    uint8_t gainCorrection = 0;
    uint16_t framingWord = 0;
    phantom::Frame image;
};

/// The image's width less one, the gain correction, the framing word, then as many whole rows as there are samples.
Bytes Encode(const Exposure& exposure)
{
    ByteWriter input;
    input.Write<uint8_t>(static_cast<uint8_t>(exposure.image.width - 1));
    input.Write<uint8_t>(exposure.gainCorrection);
    input.Write<uint16_t>(exposure.framingWord);
    input.WriteArray<uint16_t>(exposure.image.pixels);
    return input.Take();
}

std::optional<Exposure> Decode(ByteView input)
{
    constexpr size_t kHeaderSize = 4;
    if (input.size() < kHeaderSize)
        return std::nullopt;
    ByteReader reader{input};
    Exposure exposure;
    exposure.image.width = reader.Read<uint8_t>() + 1;
    exposure.gainCorrection = reader.Read<uint8_t>();
    exposure.framingWord = reader.Read<uint16_t>();
    exposure.image.height = static_cast<int>(reader.Remaining() / sizeof(uint16_t) / exposure.image.width);
    if (exposure.image.height == 0)
        return std::nullopt;
    exposure.image.pixels =
        reader.ReadArray<uint16_t>(static_cast<size_t>(exposure.image.width) * exposure.image.height);
    return exposure;
}

std::vector<uint16_t> Converted(const std::vector<uint16_t>& frame, uint8_t gainCorrection, int32_t width,
                                int32_t height)
{
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    ConvertFrame(frame, gainCorrection, {pixels.data(), width, height});
    return pixels;
}

/// Whatever the gain, a sample always gives the same pixel, a larger sample never a smaller one, and the pixels keep
/// their lowest four bits clear.
void CheckScale(const phantom::Frame& image, const std::vector<uint16_t>& pixels)
{
    std::vector<std::pair<uint16_t, uint16_t>> pixelOfSample(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixelOfSample[i] = {image.pixels[i], pixels[i]};
    std::ranges::sort(pixelOfSample, {}, &std::pair<uint16_t, uint16_t>::first);
    for (size_t i = 0; i < pixelOfSample.size(); ++i)
    {
        const auto [sample, pixel] = pixelOfSample[i];
        if ((pixel & 0xF) != 0 || (sample == 0 && pixel != 0))
            std::abort();
        if (i > 0 && (pixel < pixelOfSample[i - 1].second ||
                      (sample == pixelOfSample[i - 1].first && pixel != pixelOfSample[i - 1].second)))
            std::abort();
    }
}

/// Unchanged, a 12-bit sample fills the top of 16 bits at its own place in the image, and every larger one gives the
/// largest pixel.
void CheckUnchanged(const phantom::Frame& image, const std::vector<uint16_t>& pixels)
{
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != (image.pixels[i] <= 0x0FFF ? image.pixels[i] << 4 : 0xFFF0))
            std::abort();
}

} // namespace

/// A conversion makes the pixel of each of the 65,536 samples, 128 KB, besides the frames.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{512} << 10};
}

std::vector<Bytes> FuzzSeeds()
{
    return {Encode({kUnchangedGain, 9, {2, 3, {4, 1, 5, 2, 6, 3}}}), Encode({0, 0, {1, 4, {1, 3, 0x0FFF, 0xFFFF}}}),
            Encode({50, 0, {1, 4, {1, 3, 0x0FFF, 0xFFFF}}})};
}

void Fuzz(ByteView input)
{
    const std::optional<Exposure> exposure = Decode(input);
    if (!exposure)
        return;
    const phantom::Frame& image = exposure->image;

    // The sensor reads out column after column, starting with the last, each between two framing words.
    const std::vector<uint16_t> frame =
        phantom::WithBorderColumns(phantom::Turned(image, 3), exposure->framingWord).pixels;
    if (frame.size() != FrameWords(image.width, image.height))
        std::abort();

    CheckScale(image, Converted(frame, exposure->gainCorrection, image.width, image.height));
    CheckUnchanged(image, Converted(frame, kUnchangedGain, image.width, image.height));
}

} // namespace omvi
