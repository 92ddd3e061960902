#pragma once

#include "Platform/Bytes.h"
#include "Simulators/UsbSensors/UsbSensor.h"

namespace omvi::usbsim
{

/// A sensor with the loader requests that both generations share: the poll, the flash query, and the announcing,
/// erasing and writing of an image with a header.
class SensorWithLoader : public UsbSensor
{
public:
    /// The firmware image in flash memory: empty after the erase, until all of the next one has arrived.
    Bytes Firmware() const;

    /// Bytes 11 and 12 of the answer to the flash query; at first 512 KiB.
    void SetFlashCodes(uint8_t type, uint8_t capacity);

    /// Makes the loader say of every image that its check failed.
    void FailVerification();

protected:
    using UsbSensor::UsbSensor;

    /// False for a request that is not the loader's.
    bool OnLoaderRequest(const Request& request);

    static Bytes LoaderAnswer() { return Bytes(18); }

private:
    void EraseAndReceive();

    Bytes m_firmware = ToBytes(AsBytes(std::string_view{"the firmware that the sensor came with"}));
    uint32_t m_imageLength = 0;
    uint8_t m_flashType = 0x20;
    uint8_t m_flashCapacity = 19;
    bool m_verifies = true;
};

} // namespace omvi::usbsim
