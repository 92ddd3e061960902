#pragma once

#include "Simulators/EthernetDevice/Exposure.h"

namespace omvi::ethernet
{

Packet CalibTable(const Settings& settings);
/// The blocks of a sensor's calibration, and their end.
std::vector<Packet> CalibData(Slot slot, const AttachedSensor& sensor, size_t blockWords);

Packet DisplayFormat(const Display& display);

/// Everything from the image's begin to its end.
std::vector<Packet> ImagePackets(const Exposure& exposure, const Settings& settings, uint32_t totalExposures);
Packet LastImageDetails(const Exposure& exposure, const Settings& settings, bool held);

} // namespace omvi::ethernet
