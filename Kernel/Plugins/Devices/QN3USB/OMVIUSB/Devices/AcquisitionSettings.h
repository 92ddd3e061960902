#pragma once

#include "Drivers.h"
#include "Settings.h"

#include "WyXml.h"

namespace omvi::usb
{

/// A sensor's `OmbrikSettings` document, on its way to the wanted values. Failures throw `CBaseException`.
class AcquisitionSettings
{
public:
    /// Reads the document and asks for what both generations need: 12 bits, corrected by the driver only if the
    /// settings file says so.
    AcquisitionSettings(const OmbrikSensorDriver& sensor, const IniFile& ini);

    void SetFlag(const std::string& element, bool wanted);
    void SetNumber(const std::string& element, long wanted);

    /// Writes the document to the sensor if it has changed, and gives its text.
    std::string Store();

    void Log(const char* title) const;

private:
    XmlNode Select(const std::string& path) const;

    OmbrikSensorDriver m_sensor;
    CDOMDocument2Ex m_document;
    bool m_changed = false;
};

} // namespace omvi::usb
