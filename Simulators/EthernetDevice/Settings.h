#pragma once

#include "Platform/Socket.h"
#include "Simulators/EthernetDevice/Packet.h"
#include "Simulators/Phantom/Sensor.h"

#include <chrono>

namespace omvi::ethernet
{

/// The two sockets for sensors, by their DeviceID.
enum Slot : uint16_t
{
    kSlot1 = 17,
    kSlot2 = 18,
};

struct AttachedSensor
{
    static constexpr uint16_t kDemonstration = 2; ///< A calibration type for which the host downloads nothing.

    phantom::Sensor phantom;
    uint16_t type = 0;
    uint32_t serialNo = 0;
    uint32_t qaTests = 1;
    Triple lastQaTest{29, 2, 2024};
    uint16_t calibrationType = 1;
    std::optional<phantom::Frame> scene{}; ///< Of the size that is read out; by default the phantom's radiograph.
    std::optional<Bytes> flash{};          ///< By default the phantom's flash image.
};

AttachedSensor MakeSensor(uint16_t type, uint32_t serialNo, int width, int height);
/// Type 4, 120 x 80.
AttachedSensor SmallSensor(uint32_t serialNo = 123);
/// Type 5, 2000 x 1336.
AttachedSensor FullSizeSensor(uint32_t serialNo = 123);

struct Network
{
    std::string name = "Room1";
    std::string ipAddress = "127.0.0.1";
    std::string subnetMask = "255.0.0.0";
    std::string gateway = "127.0.0.254";

    bool operator==(const Network&) const = default;
};

struct Clock
{
    Triple date{1, 1, 2000};
    Triple time{0, 0, 0};
};

/// What the device asks for to show the patient.
struct Display
{
    uint16_t fontName = 2; ///< 1 asks for no bitmaps.
    std::vector<uint16_t> stringIds{2, 1, 3, 7};
    std::array<uint16_t, 3> fontColour{0, 0, 0};
    std::array<uint16_t, 3> backgroundColour{255, 255, 255};
};

struct Software
{
    struct Component
    {
        std::string name;
        std::string version;
    };

    std::vector<Component> components{{"RZ1", "V1.00"}, {"FPGA", "V1.00"}};
    std::vector<std::string> offeredVersions{"V2.00", "V1.50"};
    /// The device reads the update file in blocks of this size until one comes short.
    uint32_t blockSize = 65536;
    /// A block that does not come in this time ends the update with "ErrorExecution".
    std::chrono::milliseconds blockTimeout{5000};
};

struct Settings
{
    // Read once, at the start. On any address the device stays within reach whatever address it is given;
    // several devices at once each need their own (192.168.15.x), which should be `network.ipAddress` too.
    std::string listenAddress = kAnyAddress;
    uint16_t controlPort = 12837;
    uint16_t statusPort = 12835;
    uint16_t bootPort = 12838;
    uint16_t hostBootPort = 12839;

    std::optional<AttachedSensor> sensor1 = SmallSensor();
    std::optional<AttachedSensor> sensor2{};
    /// The time from granting an image to the exposure, 0 for at once. Without one the device waits for `Expose`.
    std::optional<std::chrono::milliseconds> exposeAfter{};
    size_t imageBlockWords = 262144;
    size_t calibrationBlockWords = 3000;
    Display display{};

    uint16_t apiVersion = 1;
    uint16_t apiRevision = 15;
    /// Reported in place of the true state.
    std::optional<uint16_t> reportedState{};

    uint16_t deviceType = 8;
    std::array<uint8_t, 6> ethernetAddress{0x02, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    std::string serialNo = "QN3-000042";
    std::string moduleSerialNo = "RZ1-000007";
    Network network{};
    bool dhcp = false;
    uint16_t configurationSeconds = 1; ///< How long the host is told to wait after changing the network.
    Clock clock{};
    Software software{};

    std::optional<AttachedSensor>& SensorIn(Slot slot) { return slot == kSlot1 ? sensor1 : sensor2; }
};

} // namespace omvi::ethernet
