#include "ConversionError.h"
#include "Conversions.h"
#include "Drivers/Common/Calibration/DefectBlock.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "Tests/Support/Fuzzing.h"

namespace omvi
{
namespace
{

void Convert(ByteView image, int16_t binning)
try
{
    const CCalibDataFlash flash = ReadFlashImage(image, binning);
    const CalibDescription description = DescriptionOf(flash);
    EncodeDefectBlock(description.Defects(), description.width, description.height);
    std::vector<uint16_t> gains(description.PixelCount());
    PackGains(flash.map, flash.gainRange, gains);
    if (!CZevCalibFile::Read(ToZevFile(flash).Write()))
        throw std::logic_error{"a Zev file was written that cannot be read"};
}
catch (const ConversionError&)
{
}

} // namespace

/// The flash image made around the input, its gains, and the ZEV file made of it; a quarter of this at the most.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{4} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    const auto calibration = phantom::FlashCalibrationOf(phantom::MakeSensor(16, 16));
    return {phantom::FlashImage(calibration), phantom::FlashBody(calibration)};
}

void Fuzz(ByteView input)
{
    Convert(input, kFullResolution);

    // Hardly a mutation survives zlib's check, so the input also serves as the body of a sound image.
    const Bytes image = phantom::FlashImage({}, input);
    Convert(image, kFullResolution);
    Convert(image, kBinned);
}

} // namespace omvi
