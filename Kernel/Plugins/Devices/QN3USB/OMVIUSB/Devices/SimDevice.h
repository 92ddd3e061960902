#pragma once

#include "Device.h"
#include "PluginLog.h"
#include "Texts.h"

namespace omvi::usb
{

/// The sensor of the demonstration mode: always ready, never exposed, and without a driver.
class CQN3USBSimDevice : public CQN3USBDevice
{
public:
    CQN3USBSimDevice()
    {
        LogInfo("(Simulation)");
        SetSerial(kSerial);
    }

    ~CQN3USBSimDevice() override { LogInfo("Simulation destroyed."); }

    bool Init() override
    {
        SetInitialized({});
        return true;
    }

    bool IsSensorConnected() const override { return true; }

    std::string GetStateDescription() const override
    {
        return Format("Sensor (%s) state:\r\nRemote is waiting for a trigger.\r\n", kSerial);
    }

    std::string GetStateText() override { return "Sensor " + GetSerial() + ": " + Text(IDS_WAITING_FOR_XRAY); }

private:
    static constexpr char kSerial[] = "03000101";

    long GetImageStatus() const override { return OMBRIK_TRIGGERING; }
};

} // namespace omvi::usb
