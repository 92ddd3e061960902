#pragma once

#include "Platform/Bytes.h"
#include "Simulators/Phantom/Sensor.h"

namespace omvi::phantom
{

/// The content of the sensor's ".kgf" file: the gain map, a calibration text, the defect list and a version text.
Bytes SensorFile(const Sensor& sensor);

/// The defect list as it stands in that file.
Bytes DefectList(const Sensor& sensor);

} // namespace omvi::phantom
