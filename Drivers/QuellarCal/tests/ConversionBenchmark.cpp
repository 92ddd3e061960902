// One full-size conversion, against what no converter could do without: inflating the image and writing the file.

#include "Platform/Dispatch.h"
#include "Platform/File.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "Tests/Support/Timing.h"
#include "Tests/Support/Workstation.h"

#include <cstdio>

#include <zlib.h>

using namespace omvi;

int main()
{
    constexpr DISPID kFlashToKgf = 2004;
    constexpr size_t kHeaderSize = 32;

    const ComApartment apartment;
    const Dispatch converter = Dispatch::Create("QuellarCal.CalibFlashConverter");
    const auto calibration = phantom::FlashCalibrationOf(phantom::MakeSensor());
    const Bytes image = phantom::FlashImage(calibration);
    const _variant_t array = ToVariant(image);
    const std::string path = ScratchFolder() + "sensor.kgf";

    Bytes body = phantom::FlashBody(calibration);
    const double inflating = BestMilliseconds([&] {
        auto size = static_cast<uLongf>(body.size());
        if (uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
                       reinterpret_cast<const Bytef*>(&image[kHeaderSize]),
                       static_cast<uLong>(image.size() - kHeaderSize)) != Z_OK)
            throw std::runtime_error{"zlib failed"};
    });

    bool withinTarget = true;
    for (const short binning : {1, 2})
    {
        const double converting = BestMilliseconds([&] {
            if (converter.Call<long>(kFlashToKgf, array, path, binning) != 0)
                throw std::runtime_error{"the conversion failed"};
        });
        const Bytes file = ReadWholeFile(path);
        // As safely as a sensor file is written: otherwise the disk's speed would count against the converter.
        const double writing = BestMilliseconds([&] { ReplaceWholeFile(path, file); });
        const double target = 3 * inflating + writing;
        std::printf(
            "FlashToKGF, 2000 x 1336, binning %d: %.1f ms (target %.1f ms: 3 x %.1f ms inflating + %.1f ms writing)\n",
            binning, converting, target, inflating, writing);
        withinTarget = withinTarget && converting <= target;
    }
    return withinTarget ? 0 : 1;
}
