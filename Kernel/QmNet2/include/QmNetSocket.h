#pragma once

#include "Platform/Socket.h"
#include "QmNetApi.h"
#include "QmNetPacketIo.h"

namespace omvi
{

/// A socket that collects small sends and reports its failures as `CQmNetException`. One thread may send while
/// another receives.
class QMNET_API CQmNetSocket final : public PacketSink
{
public:
    enum class Kind
    {
        UdpBroadcast,
        Tcp,
    };

    void Create(Kind kind);
    void Connect(const std::string& address, uint16_t port);
    /// On every local address.
    void Bind(uint16_t port);

    void Send(ByteView bytes);
    /// Flushes first when the bytes do not fit the room left. More than the buffer holds is sent directly.
    void BufferedSend(ByteView bytes) override;
    void Flush() override;

    /// Waits for the next bytes; only a socket that is not connected tells their sender. Nothing after `Interrupt`.
    std::optional<Socket::Datagram> Receive(std::span<std::byte> buffer);

    /// From any thread: ends the waits of `Receive` and `Send` for good.
    void Interrupt();
    void Close();

private:
    Socket& Require(const char* context);

    std::optional<Socket> m_socket;
    bool m_connected = false;
    Bytes m_buffered;
    size_t m_bufferSize = 0;
};

} // namespace omvi
