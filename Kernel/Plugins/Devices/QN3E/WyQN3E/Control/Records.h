#pragma once

// What goes to a device and what comes back from it.

#include "LastParams.h"
#include "Network/IpRules.h"

namespace omvi
{

/// The only type of device that this plug-in serves.
inline constexpr int kIntraoralDeviceType = 8;

/// Also the recording mode that the device gets.
enum class TakeKind
{
    Patient = 10,
    Acceptance = 34,
    Constancy = 35,
    Fpga1 = 36,
    Sensor1 = 37,
    Fpga2 = 38,
    Sensor2 = 39,
    Service = 40,
};

/// The self-tests give an image without an exposure.
constexpr bool IsWithoutRadiation(TakeKind kind)
{
    return kind >= TakeKind::Fpga1 && kind <= TakeKind::Sensor2;
}

struct ExamOrder
{
    std::string folder;
    CPatientData patient;
    std::string patientDisplayPattern;
    std::string displayRegion;
    std::string takeType;
    int orientation = 0;
    int binning = 1;
    bool rescue = false;
};

/// The image that a device holds because it could not deliver it.
struct HeldImage
{
    CPatientData patient;
    std::string station;
    std::string toothNumber;
    std::string doctor;
    int orientation = 0;
    int binning = 0;
};

struct NetworkInfo
{
    std::string mac;
    std::string name;
    IpSettings ip;
    bool dhcp = false;
    int deviceType = kIntraoralDeviceType;
    int configurationSeconds = 0; ///< How long it takes to adopt new settings.
};

struct TakeProgress
{
    bool sensor1Plugged = false;
    bool sensor2Plugged = false;
    int current = 0;
    int maximum = 0;
};

struct UpdateProgress
{
    std::string state;
    int totalPercent = 0;
    int componentPercent = 0;
    std::string result; ///< Once the device has terminated the update.
};

} // namespace omvi
