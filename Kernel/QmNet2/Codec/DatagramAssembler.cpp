#include "DatagramAssembler.h"
#include "Wire.h"

#include <algorithm>

namespace omvi
{
namespace
{

/// Senders that never finish must not pile up.
constexpr size_t kMaxUnfinished = 256;

bool BeginsPacket(ByteView datagram)
{
    return datagram.size() >= CQmNetDataHeader::kWireSize && DecodeHeader(datagram).magic == CQmNetDataHeader::kMagic;
}

} // namespace

std::optional<Bytes> DatagramAssembler::Add(const Endpoint& sender, ByteView datagram)
{
    if (datagram.size() > kMaxDatagramSize)
        return {};
    if (BeginsPacket(datagram))
    {
        Begin(sender, datagram);
        datagram = datagram.subspan(CQmNetDataHeader::kWireSize);
    }

    const auto found = m_unfinished.find(sender);
    if (found == m_unfinished.end())
        return {};

    Unfinished& packet = found->second;
    const ByteView wanted = datagram.first(static_cast<size_t>(std::min<uint64_t>(datagram.size(), packet.missing)));
    packet.bytes.insert(packet.bytes.end(), wanted.begin(), wanted.end());
    packet.missing -= wanted.size();
    if (packet.missing != 0)
        return {};
    return WithKey(sender, std::move(m_unfinished.extract(found).mapped().bytes));
}

void DatagramAssembler::Begin(const Endpoint& sender, ByteView datagram)
{
    m_unfinished.erase(sender);
    if (m_unfinished.size() == kMaxUnfinished)
        m_unfinished.erase(m_unfinished.begin());

    m_unfinished[sender] = {ToBytes(datagram.first(CQmNetDataHeader::kWireSize)), DecodeHeader(datagram).payloadLength};
}

Bytes DatagramAssembler::WithKey(const Endpoint& sender, Bytes packet) const
{
    CQmNetDataHeader header = DecodeHeader(packet);
    header.packetKey = m_keySource(sender.address, header.packetKey);
    std::ranges::copy(EncodeHeader(header), packet.begin());
    return packet;
}

} // namespace omvi
