#include "FirmwareVersions.h"

#include "DeviceCommands.h"
#include "Drivers/Common/SensorDocuments.h"

namespace omvi::quellar
{

void FirmwareVersions::ReadFirmwareVersions(SensorDevice& device, UsbChannel& channel)
{
    device.InvalidateDescriptor();
    const auto version = ReadVersion(channel);
    if (!version || !version->isInitialised)
        return;
    m_flashHasSections = QueryFlashState(channel).value_or(m_flashHasSections);
    if (m_flashHasSections && !device.ReadSensorDescriptor(channel))
        return;
    m_usb = static_cast<int16_t>(version->usbFirmware);
    m_fpga = version->fpgaFirmware;
    m_sensor = static_cast<int16_t>(device.Sections().SensorFirmwareVersion());
}

std::string FirmwareVersions::ToXML() const
{
    CDomHelper document = NewDocument("QuellarFirmwareXMLInfo", kProductName);
    document.SetInt("usb_fmw_version", m_usb);
    document.SetInt("fpga_fmw_version", m_fpga);
    document.SetInt("sensor_fmw_version", m_sensor);
    const std::string text = document.GetXML();
    return text.empty() ? ErrorDocument("QuellarFirmwareXMLError") : text;
}

} // namespace omvi::quellar
