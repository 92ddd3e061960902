#pragma once

#include "Simulators/EthernetDevice/Settings.h"

namespace omvi::ethernet
{

/// What one sensor has taken.
struct PartImage
{
    Slot slot;
    AttachedSensor sensor;
    /// As sent, and so as it must stand in the IMG file: upright, with a border column at each side.
    phantom::Frame frame;
};

/// An image with the request for it.
struct Exposure
{
    Packet request;
    std::vector<PartImage> parts; ///< Part images 1 and 2.
};

/// The take of another workstation.
struct ForeignTake
{
    std::string lastName = "Muster";
    std::string firstName = "Erika";
    Triple birthDate{12, 8, 1964};
    std::string doctor = "Dr. Zahn";
    std::string pcName = "OTHER-PC";
    uint16_t toothNo = 46;
    uint16_t binning = 1;
    uint32_t orientation = 0;
};

/// The image request that this workstation would have sent.
Packet ImageRequest(const ForeignTake& take);

} // namespace omvi::ethernet
