// A corrected full-size image, against just getting its frame out of the simulated sensor.

#include "Connection.h"
#include "Drivers/Common/tests/SensorClient.h"
#include "FrameConversion.h"
#include "Platform/File.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Simulators/UsbSensors/QuellarDevice.h"
#include "Tests/Support/Timing.h"
#include "Tests/Support/Workstation.h"

#include <cmath>
#include <cstdio>

using namespace omvi;
using namespace omvi::quellar;

int main()
{
    constexpr int kRuns = 15;

    const ComApartment apartment;
    const phantom::Sensor model = phantom::MakeSensor();
    const phantom::Frame image = phantom::Expose(model);
    const std::string folder = ScratchFolder();
    WriteWholeFile(folder + "1" + model.serial + ".KGF", phantom::SensorFile(model));
    client::Manager manager;
    usbsim::QuellarDevice device{model};
    const client::Sensor sensor = manager.Plug(device);
    client::EditDocument(sensor, ACQUISITION_INFO,
                         {{"calibration_file_path", folder}, {"acquire_12_bits", "1"}, {"binned_mode", "225"}});
    client::Initialize(sensor);
    CUSBTransport bare{device.DevicePath(), {}};

    const auto timeOf = [&](auto read) {
        device.Expose(image);
        client::WaitForImageStatus(sensor, OMBRIK_IMAGE_AVAILABLE);
        const double time = Milliseconds([&] { Check(read()); });
        client::WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
        return time;
    };
    double bareRead = HUGE_VAL;
    double readImage = HUGE_VAL;
    for (int run = 0; run < kRuns; ++run)
    {
        bareRead = std::min(bareRead, timeOf([&] {
                                Bytes frame(FrameWords(model.width, model.height) * sizeof(uint16_t));
                                return bare.ReadData(frame) ? S_OK : E_FAIL;
                            }));
        readImage = std::min(readImage, timeOf([&] {
                                 _variant_t array;
                                 long result = 0;
                                 return sensor->ReadImage(&array, &result);
                             }));
    }
    std::printf("Second generation, ReadImage, 2000 x 1336, corrected: %.1f ms (target %.1f ms: 2 x %.1f ms for the "
                "bare read)\n",
                readImage, 2 * bareRead, bareRead);
    return readImage <= 2 * bareRead ? 0 : 1;
}
