#pragma once

#include "Control.h"
#include "Platform/ByteWriter.h"
#include "Platform/File.h"
#include "Platform/Text.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi::control
{

using namespace ethernet;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// A workstation with VANTIRO on which no sensor is installed yet, and a device with sensor 123 of type 4.
struct Practice : testing::Test
{
    host::SimulatedHost vantiro;
    EthernetDevice device;
    std::string folder = ScratchFolder();

    Practice()
    {
        host::ClearHostFolders();
        CreateFolders(host::kComponentFolder);
    }

    ~Practice() override
    {
        Disconnect();
        EXPECT_THAT(device.journal.Complaints(), testing::IsEmpty());
    }

    void PlugSecondSensor() { device.Plug(kSlot2, SmallSensor(124)); }

    /// Connects and waits until the device is ready for the X-ray.
    void Arm(const Exam& exam = {})
    {
        EXPECT_EQ(Connect().Error(), 0);
        EXPECT_EQ(StartExam(folder, exam).SessionState(), "Ready for Xray");
    }

    /// "OK" when the device has called the take off.
    static std::string HostBreak()
    {
        return SendInSession("<DEVICECMD><HostBreak/></DEVICECMD>").Text("//HostBreak/RESULT/@value");
    }

    /// Ends the session and frees the device for the next one.
    void Leave()
    {
        Disconnect();
        device.faults.Clear();
        device.WaitUntilDisconnected();
    }

    /// Exposes and expects every part image to arrive unchanged.
    void ExposeAndFinish()
    {
        const Exposure exposure = device.Expose();
        WaitForState("finished");
        ExpectStored(exposure);
    }

    void ExpectStored(const Exposure& exposure)
    {
        EXPECT_FALSE(device.HoldsImage());
        for (size_t index = 0; index < exposure.parts.size(); ++index)
            EXPECT_TRUE(ReadWholeFile(folder + Format("image_%03zu.img", index + 1)) ==
                        ImgFile(exposure.parts[index].frame));
    }

    Document Description(int partImage) const { return Document::FromFile(folder + Format("%08d.xml", partImage)); }

    static Bytes ImgFile(const phantom::Frame& frame)
    {
        ByteWriter file;
        file.WriteText("IM", 2);
        for (const int word : {256, frame.width, frame.height, 0, 0, 2})
            file.Write<uint16_t>(static_cast<uint16_t>(word));
        file.WriteZeros(50 + 256);
        file.WriteArray<uint16_t>(frame.pixels);
        return file.Take();
    }

    static std::string Installed(const std::string& name) { return host::kSensorFolder + name; }
};

} // namespace omvi::control
