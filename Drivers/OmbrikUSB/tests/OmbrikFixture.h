#pragma once

#include "Drivers/Common/tests/SensorClient.h"
#include "Platform/MessageLoop.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"

#include <gmock/gmock.h>

namespace omvi::client
{

using usbsim::Fault;
using usbsim::OmbrikDevice;
using usbsim::Request;

/// A small first-generation sensor that is plugged in and announced.
class OmbrikFixture : public testing::Test
{
protected:
    static constexpr uint16_t kWidth = 96;
    static constexpr uint16_t kHeight = 64;

    ~OmbrikFixture() override { PumpMessages(); }

    static void AskForRawImages(const Sensor& sensor)
    {
        const Elements raw{{"calibrate_gain", "0"}, {"calibrate_blemish", "0"}, {"acquire_12_bits", "1"}};
        ASSERT_EQ(EditDocument(sensor, ACQUISITION_INFO, raw), S_OK);
    }

    void Arm()
    {
        ASSERT_EQ(Initialize(sensor), 1);
        WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
    }

    Image Take(const phantom::Frame& frame)
    {
        device.Expose(frame);
        return ReadImage(sensor);
    }

    Manager manager;
    OmbrikDevice device{{.serial = 2000123, .width = kWidth, .height = kHeight}};
    Sensor sensor = manager.Plug(device);
};

} // namespace omvi::client
