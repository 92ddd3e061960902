#pragma once

#include "SensorDevice.h"

// The document "OmbrikSensorInfo": the information sections, element by element.

namespace omvi::quellar
{

/// Reads the sections afresh. Gives the error document when that fails, and no text without a connection.
std::string ReadSensorInfoXML(SensorDevice& device);

/// Writes the three sections in turn; a missing element counts as 0. S_FALSE unless all were written.
HRESULT WriteSensorInfoXML(SensorDevice& device, std::string_view text);

} // namespace omvi::quellar
