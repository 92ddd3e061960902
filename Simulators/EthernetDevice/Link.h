#pragma once

#include "Platform/Socket.h"
#include "Simulators/EthernetDevice/Faults.h"

#include <atomic>

namespace omvi::ethernet
{

/// The way to a host, with the faults on it. The connection closes when the last user lets go of the link.
class Link
{
public:
    /// With `broadcastTo` the socket is a UDP one.
    Link(Socket socket, Faults& faults, std::optional<Endpoint> broadcastTo = {});

    /// For the headers of the packets that follow.
    void SetVersion(uint16_t version, uint16_t revision);

    // Any thread may send. These three throw `SocketError` when the link is cut.
    void Send(Packet packet);
    void SendBytes(ByteView bytes, size_t pieceSize = 0);
    /// The bytes of the next packet; nothing when the host has closed.
    std::optional<Bytes> Receive();

    void Cut() { m_socket.Interrupt(); }
    bool IsCut() const { return m_socket.IsInterrupted(); }

private:
    bool Fill(std::span<std::byte> buffer);
    void ThrowIfCut() const;

    Socket m_socket;
    Faults& m_faults;
    std::optional<Endpoint> m_broadcastTo;
    std::atomic<uint16_t> m_version = 0;
    std::atomic<uint16_t> m_revision = 0;
    std::mutex m_sendMutex;
};

} // namespace omvi::ethernet
