#pragma once

#include <cstddef>
#include <cstdint>

namespace omvi
{

/// The start of every packet, here in host order.
struct CQmNetDataHeader
{
    static constexpr size_t kWireSize = 20;
    static constexpr uint16_t kMagic = 0x072D;
    static constexpr uint16_t kType = 2000;

    uint16_t functionId = 0; ///< A `tagM4T_NETAPI_FUNCTION`.
    uint16_t magic = kMagic;
    uint16_t type = kType;
    uint16_t version = 0;
    uint16_t revision = 0;
    uint16_t reserved = 0;
    uint16_t descriptorFlag = 0; ///< Not 0: the payload begins with its own template.
    uint16_t packetKey = 0;      ///< Received over UDP: the key for `CQmNetData::GetPacketInfo`.
    uint32_t payloadLength = 0;
};

} // namespace omvi
