// A sensor that keeps the driver waiting. These use the driver's code directly, to shorten its waits.

#include "CalibrationReadOut.h"
#include "FirmwareUpdater.h"
#include "FrameRead.h"
#include "HexDownload.h"
#include "Platform/File.h"
#include "Simulators/UsbSensors/QuellarDevice.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

namespace omvi::quellar
{
namespace
{

using namespace std::chrono_literals;

class Waiting : public testing::Test
{
protected:
    Waiting() { device.Plug(); }

    usbsim::QuellarDevice device{phantom::MakeSensor(32, 20)};
    const Patience patience{.image = 50ms, .calibration = 50ms, .hexText = 0s, .firmwareImage = 0s};
};

TEST_F(Waiting, EndsForAnImageAndForCalibrationDataThatDoNotCome)
{
    const auto sensor = std::make_shared<SensorDevice>([](long) {}, patience);
    sensor->Connect(device.DevicePath());
    ASSERT_TRUE(sensor->RunInitSequence({}));

    RawImage image;
    EXPECT_EQ(ReadFrame(*sensor, image), HRESULT(0x80040201));
    device.ReplaceAnswer(4, 101, Bytes(1028));
    EXPECT_FALSE(ReadCalibHeader(*sensor));
    sensor->Disconnect();
}

TEST_F(Waiting, EndsForAHexTextThatIsNeverProcessed)
{
    Connection connection{device.DevicePath(), patience};
    EXPECT_FALSE(DownloadHexText(connection, kLoaderProgramMode, ":02100000AABB00\r\n:00000001FF"));
}

TEST_F(Waiting, EndsForAnImageThatIsNeverStored)
{
    const std::string path = ScratchFolder() + "fpga";
    WriteTextFile(path, "configuration");
    Connection connection{device.DevicePath(), patience};
    CFirmwareUpdater updater{connection, [&](long percent) {
                                 if (percent == 10)
                                     device.Unplug();
                             }};
    EXPECT_EQ(updater.UpgradeRawImage(path), TIMEOUT);
}

} // namespace
} // namespace omvi::quellar
