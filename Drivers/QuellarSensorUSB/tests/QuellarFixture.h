#pragma once

#include "Drivers/Common/tests/SensorClient.h"
#include "Simulators/UsbSensors/QuellarDevice.h"
#include "Tests/Support/Workstation.h"

#include "QuellarSensorUSB.h"

#include <gmock/gmock.h>

namespace omvi::client
{

using usbsim::Fault;
using usbsim::QuellarDevice;
using usbsim::QuellarFlash;
using Requests = std::vector<usbsim::Request>;

inline constexpr usbsim::Request kRestartRequest{4, 9, QuellarDevice::kRestartGuard};

/// Initialises a sensor for unbinned 12-bit images, which are corrected only when there is a folder to do it from.
inline void Start(const Sensor& sensor, const std::string& calibrationFolder = {})
{
    const std::string correct = calibrationFolder.empty() ? "0" : "1";
    ASSERT_EQ(EditDocument(sensor, ACQUISITION_INFO,
                           {{"calibrate_gain", correct},
                            {"calibrate_blemish", correct},
                            {"calibration_file_path", calibrationFolder},
                            {"acquire_12_bits", "1"},
                            {"binned_mode", "225"}}),
              S_OK);
    ASSERT_EQ(Initialize(sensor), 1);
    WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
}

/// A small second-generation sensor that is plugged in and connected, but not initialised. There is no manager, which
/// would replace the sensor object after each restart of the device.
class QuellarFixture : public testing::Test
{
protected:
    QuellarFixture()
    {
        device.Plug();
        Check(As<IOmbrikCustom>()->ConnectToDevicePath(ToBstr(device.DevicePath())));
        device.TakeRequests();
    }

    template <class Interface>
    ComPtr<Interface> As() const
    {
        return Query<Interface>(sensor.Get());
    }

    // Late-bound, as the acquisition library calls them.
    bool IsConnected() const { return Dispatch{sensor.Get()}.Call<bool>(107); }
    std::string Serial() const { return Dispatch{sensor.Get()}.Get<std::string>(110); }

    /// Shows that it is armed, reports and delivers.
    void ExpectATake()
    {
        device.ExposePhantom();
        WaitForImageStatus(sensor, OMBRIK_IMAGE_AVAILABLE);
        EXPECT_EQ(ReadImage(sensor).frame, phantom::Expose(model));
    }

    const phantom::Sensor model = phantom::MakeSensor(72, 40);
    QuellarDevice device{model};
    Sensor sensor = CreateInstance<IOmbrikSensor>(CLSID_QuellarSensor);
};

} // namespace omvi::client
