#include "FrameRead.h"

#include "Drivers/Common/ImageDelivery.h"
#include "FrameConversion.h"

#include <stdexcept>

namespace omvi::quellar
{
namespace
{

constexpr int32_t kDefaultWidth = 2000;
constexpr int32_t kDefaultHeight = 1336;

int32_t ImageSize(uint16_t described, int32_t byDefault)
{
    // As in erased flash.
    if (described > INT16_MAX)
        throw std::runtime_error{"The sensor reports an impossible image size."};
    return described != 0 ? described : byDefault;
}

} // namespace

HRESULT ReadFrame(SensorDevice& device, RawImage& image)
{
    if (!device.IsArmed())
        return kNotArmed;
    if (!device.WaitDeviceState(kStateImageReady, device.Limits().image))
        return kNoImageInTime;

    const SensorDevice::Lease lease{device};
    const SENSOR_DESCRIPTOR descriptor = device.Descriptor();
    image.width = ImageSize(descriptor.width, kDefaultWidth);
    image.height = ImageSize(descriptor.height, kDefaultHeight);
    // All memory is taken before the frame is: it can be read only once.
    std::vector<uint16_t> frame(FrameWords(image.width, image.height));
    image.pixels.resize(image.Grid().Count());

    device.ClearDeviceState();
    if (!lease || !lease.Channel().ReadData(std::as_writable_bytes(std::span{frame})))
        return kFrameReadFailed;
    ConvertFrame(frame, device.Sections().GainCorrectionPercent(), image.Grid());
    return S_OK;
}

} // namespace omvi::quellar
