#pragma once

#include "Platform/Bytes.h"
#include "Platform/Handle.h"

#include <winioctl.h>

#include "Simulators/UsbSensors/Bus/BusProtocol.h"

#include <optional>
#include <string>

namespace omvi::usbsim
{

/// The simulator's end of one port of the bus driver. What the driver refuses throws.
class BusPort
{
public:
    struct Fetched
    {
        usbbus::Transfer transfer;
        /// Valid until the next `Fetch`.
        ByteView input;
    };

    explicit BusPort(const usbbus::Address& address);
    ~BusPort();

    std::string DevicePath() const;

    void Plug() { Require(usbbus::kPlug); }
    void Unplug() { Require(usbbus::kUnplug); }
    void BreakHandles() { Require(usbbus::kBreakHandles); }
    void BufferStatus(ByteView record) { Require(usbbus::kBufferStatus, record); }

    /// A client's next transfer; none after `timeout` milliseconds or a `Wake`. For one thread at a time.
    std::optional<Fetched> Fetch(DWORD timeout);
    void Wake();

    // Both are false when the client has given the transfer up.
    bool Complete(uint32_t id, ByteView output = {}) { return End({id, false}, output); }
    bool Fail(uint32_t id) { return End({id, true}, {}); }

private:
    bool Steer(uint32_t code, ByteView input);
    void Require(uint32_t code, ByteView input = {});
    bool End(const usbbus::Completion& completion, ByteView output);

    usbbus::Address m_address;
    Handle m_driver;
    Handle m_woken;
    Handle m_fetched;
    OVERLAPPED m_fetch{};
    bool m_fetching = false;
    Bytes m_fetchBuffer = Bytes(sizeof(usbbus::Transfer) + usbbus::kMaxInputSize);
};

} // namespace omvi::usbsim
