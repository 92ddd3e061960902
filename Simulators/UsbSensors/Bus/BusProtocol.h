#pragma once

// What the bus driver and a simulated sensor say to each other. Include the user-mode or kernel headers first.

#include <stdint.h>

namespace omvi::usbbus
{

enum class Product : uint32_t
{
    Ombrik,
    Quellar,
};

inline constexpr uint32_t kProductCount = 2;

/// Each product has the ports 1 to this number. The port is the instance in the device path.
inline constexpr uint32_t kPortCount = 4;

/// The first generation has a name for each pipe; the second is opened as a whole.
enum class Pipe : uint32_t
{
    BulkIn,
    Interrupt,
    BulkOut,
    Whole,
};

enum class Operation : uint32_t
{
    Read,
    Write,
    Control,
    StatusWait,
};

inline constexpr uint32_t kStatusWaitCode = 0x80002055;
inline constexpr uint32_t kStatusSize = 16;
inline constexpr uint32_t kMaxInputSize = 0x1000;

struct Address
{
    Product product;
    uint32_t port;
};

/// A client's transfer that waits for the sensor. Its input follows.
struct Transfer
{
    uint32_t id;
    Operation operation;
    Pipe pipe;
    uint32_t controlCode;
    uint32_t outputSize;
};

/// The end of a transfer. Its output follows.
struct Completion
{
    uint32_t id;
    uint32_t failed;
};

constexpr uint32_t SteeringCode(uint32_t number)
{
    return CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800 + number, METHOD_BUFFERED, FILE_ANY_ACCESS);
}

// The control codes of the steering device. A handle steers one port, and closing it unplugs that port.

/// In: `Address`. Fails when another handle has the port.
inline constexpr uint32_t kClaim = SteeringCode(0);
inline constexpr uint32_t kPlug = SteeringCode(1);
inline constexpr uint32_t kUnplug = SteeringCode(2);
/// Fails what waits and all that comes through the handles opened so far, but leaves the device listed.
inline constexpr uint32_t kBreakHandles = SteeringCode(3);
/// Out: the next `Transfer`. Waits for one.
inline constexpr uint32_t kFetch = SteeringCode(4);
/// In: `Completion`. Fails when the client has given the transfer up.
inline constexpr uint32_t kComplete = SteeringCode(5);
/// In: a status record, with which the next status wait ends at once instead of going pending.
inline constexpr uint32_t kBufferStatus = SteeringCode(6);

} // namespace omvi::usbbus
