#pragma once

#include "Base/DateTime.h"
#include "Base/Items.h"
#include "Base/ResultDocument.h"

namespace omvi::ctl
{

/// The device type of the X-ray components; other devices speak the same protocol.
inline constexpr uint16_t kXrayComponentType = 8;

/// The network settings and the clock of one device, between the attributes of a command and the items of a packet.
struct CNetworkConfig
{
    uint16_t state = 0; ///< Of the device's last answer.
    uint16_t deviceType = 0;
    std::string ethernetAddress; ///< Twelve hexadecimal digits.
    std::string ipAddress;
    std::string subnetMask;
    std::string gateway;
    std::string networkName;
    DateTime clock;
    uint16_t timeout = 0;
    uint16_t reconfigTime = 0;

    static CNetworkConfig FromXml(const Element& element);

    /// The attributes for what is set.
    Element ToXml() const;
    Element StateToXml() const;

    /// Whether the three addresses are each dotted decimal or empty, which is sent as 0.0.0.0.
    bool HasValidAddresses() const;

    /// From a network information packet, which must be complete.
    static CNetworkConfig FromNetworkInfo(const CQmNetData& packet);

    /// These use whichever items the packet has.
    void FromNetData(const CQmNetData& packet);
    void StateFromNetData(const CQmNetData& packet);
    void ToNetData(CQmNetData& packet) const;
    void TimeDateToNetData(CQmNetData& packet) const;
    void NameToNetData(CQmNetData& packet) const;

    /// Six zeros for an address that is too short.
    std::array<std::byte, 6> GetHardwareAddress() const;

    /// The parameters of a network information result.
    Params ToParams() const;
};

} // namespace omvi::ctl
