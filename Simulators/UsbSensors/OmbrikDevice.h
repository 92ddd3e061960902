#pragma once

#include "Simulators/Phantom/Frame.h"
#include "Simulators/UsbSensors/SensorWithLoader.h"

namespace omvi::usbsim
{

struct OmbrikOptions
{
    /// 1 to 4; sensors that exist at the same time need different ones.
    uint32_t port = 1;
    /// Shown with 8 digits, of which the first two are the sensor type.
    uint32_t serial = 2000123;
    uint16_t width = 900;
    uint16_t height = 641;
};

/// A first-generation sensor. It is unplugged at first, and its device record is unwritten.
class OmbrikDevice final : public SensorWithLoader
{
public:
    static constexpr uint16_t kFirmwareVersion = 0x0203;
    static constexpr uint32_t kEnterLoaderGuard = 0x51AD0001;
    static constexpr uint32_t kLeaveLoaderGuard = 0x51AD0002;

    explicit OmbrikDevice(const OmbrikOptions& options = {});
    ~OmbrikDevice() override { Unplug(); }

    /// Waits until the sensor is armed, and then offers an image of 12-bit values. `ReadImage` gives this very image
    /// when it is asked for 12 bits and no correction.
    void Expose(const phantom::Frame& image);

    void WaitUntilArmed();
    bool IsArmed() const;
    bool IsInLoader() const;

    /// The 128 bytes of sensor information and the 17 of the device record, as they are in flash memory.
    Bytes SensorInfo() const;
    void SetSensorInfo(Bytes block);
    Bytes DeviceRecord() const;

    /// Puts another sensor on the cable, which stays plugged in. Serial number 0 is none.
    void ChangeSensor(uint32_t serial);

    /// The last acquisition parameters that the driver sent.
    std::vector<uint16_t> Parameters() const;

private:
    void PowerUp() override;
    void OnRequest(const Request& request) override;
    void OnFirmwareRequest(const Request& request);
    void OnRecordRequest(const Request& request);
    void SwitchProgram(uint32_t guard);
    void Enter(uint8_t mode, uint8_t state = 0);
    Status CurrentStatus() const;

    Bytes m_sensorInfo;
    Bytes m_deviceRecord = Bytes(17, std::byte{0xFF});
    std::vector<uint16_t> m_parameters;
    bool m_inLoader = false;
    uint8_t m_mode = 0;
    uint8_t m_state = 0;
};

} // namespace omvi::usbsim
