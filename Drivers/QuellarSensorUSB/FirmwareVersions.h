#pragma once

#include "SensorDevice.h"

namespace omvi::quellar
{

/// The versions of a sensor's three pieces of firmware, as last read.
class FirmwareVersions
{
public:
    /// A failure leaves the versions read before.
    void ReadFirmwareVersions(SensorDevice& device, UsbChannel& channel);

    /// The document "QuellarFirmwareXMLInfo".
    std::string ToXML() const;

private:
    int16_t m_usb = 0;
    uint8_t m_fpga = 0;
    int16_t m_sensor = 0;
    bool m_flashHasSections = false;
};

} // namespace omvi::quellar
