#pragma once

#include "Drivers.h"

#include <vector>

namespace omvi::usb
{

/// An image as the driver delivers it: 12-bit values, row after row.
struct SensorImage
{
    int width = 0;
    int height = 0;
    std::vector<WORD> pixels;
};

/// Throws `CBaseException`.
SensorImage ReadSensorImage(const OmbrikSensorDriver& sensor);

} // namespace omvi::usb
