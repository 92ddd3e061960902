// ReadImage of a full-size frame with correction, against the bare read of that frame from the same simulated sensor.

#include "Drivers/Common/tests/SensorClient.h"
#include "Drivers/OmbrikUSB/Transport.h"
#include "Platform/File.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Tests/Support/Timing.h"
#include "Tests/Support/Workstation.h"

#include <cmath>
#include <cstdio>

using namespace omvi;

int main()
{
    constexpr int kRuns = 15;
    const ComApartment apartment;
    const phantom::Sensor model = phantom::MakeSensor(phantom::kFullWidth, phantom::kFullHeight, "02000123");
    const phantom::Frame frame = phantom::Expose(model);
    const std::string folder = ScratchFolder();
    WriteWholeFile(folder + "102000123.KGF", phantom::SensorFile(model));

    client::Manager manager;
    usbsim::OmbrikDevice device{{.serial = 2000123, .width = phantom::kFullWidth, .height = phantom::kFullHeight}};
    const client::Sensor sensor = manager.Plug(device);
    client::EditDocument(sensor, ACQUISITION_INFO, {{"calibration_file_path", folder}, {"acquire_12_bits", "1"}});
    client::Initialize(sensor);
    ombrik::CUSBTransport channel{device.DevicePath()};

    const auto best = [&](const auto& read) {
        double fastest = INFINITY;
        for (int run = 0; run < kRuns; ++run)
        {
            device.WaitUntilArmed();
            client::WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
            device.Expose(frame);
            client::WaitForImageStatus(sensor, OMBRIK_IMAGE_AVAILABLE);
            fastest = std::min(fastest, Milliseconds(read));
        }
        return fastest;
    };
    const double bare = best([&] {
        Bytes bytes(frame.pixels.size() * sizeof(uint16_t));
        Check(channel.ReadData(bytes) ? S_OK : E_FAIL);
    });
    const double corrected = best([&] {
        _variant_t image;
        long result = 0;
        Check(sensor->ReadImage(&image, &result));
    });

    std::printf("First generation, 2000 x 1336: ReadImage with correction %.1f ms, bare read %.1f ms (at most 2 x)\n",
                corrected, bare);
    return corrected <= 2 * bare ? 0 : 1;
}
