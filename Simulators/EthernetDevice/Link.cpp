#include <winsock2.h>

#include "Link.h"

namespace omvi::ethernet
{
namespace
{

constexpr size_t kMaxRequestSize = 1 << 20;

} // namespace

Link::Link(Socket socket, Faults& faults, std::optional<Endpoint> broadcastTo)
    : m_socket{std::move(socket)}, m_faults{faults}, m_broadcastTo{std::move(broadcastTo)}
{
}

void Link::SetVersion(uint16_t version, uint16_t revision)
{
    m_version = version;
    m_revision = revision;
}

void Link::Send(Packet packet)
{
    packet.version = m_version;
    packet.revision = m_revision;
    const Faults::Delivery delivery = m_faults.Plan(packet.function);
    for (const auto& change : delivery.changes)
        change(packet);
    if (delivery.drop)
        return;

    const Bytes bytes = Encode(packet);
    SendBytes(ByteView{bytes}.first(delivery.cutLink ? bytes.size() / 2 : bytes.size()), delivery.pieceSize);
    if (delivery.cutLink && !m_broadcastTo)
        Cut();
}

void Link::SendBytes(ByteView bytes, size_t pieceSize)
{
    const std::lock_guard lock{m_sendMutex};
    while (!bytes.empty())
    {
        ThrowIfCut();
        const ByteView piece = pieceSize != 0 ? bytes.first(std::min(pieceSize, bytes.size())) : bytes;
        if (m_broadcastTo)
            m_socket.SendTo(piece, *m_broadcastTo);
        else
            m_socket.Send(piece);
        bytes = bytes.subspan(piece.size());
    }
}

std::optional<Bytes> Link::Receive()
{
    ThrowIfCut();
    Bytes bytes(kHeaderSize);
    if (!Fill(bytes))
        return {};
    if (PacketSize(bytes) > kMaxRequestSize)
        throw std::runtime_error{"a header announces more than any request has"};
    bytes.resize(PacketSize(bytes));
    if (!Fill(std::span{bytes}.subspan(kHeaderSize)))
        return {};
    return bytes;
}

bool Link::Fill(std::span<std::byte> buffer)
{
    while (!buffer.empty())
    {
        const size_t size = m_socket.Receive(buffer);
        if (size == 0)
            return false;
        buffer = buffer.subspan(size);
    }
    return true;
}

void Link::ThrowIfCut() const
{
    if (IsCut())
        throw SocketError{WSAEINTR};
}

} // namespace omvi::ethernet
