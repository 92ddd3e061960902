#include <winsock2.h>

#include "QmNetSocket.h"

#include "Codec/Wire.h"
#include "SocketErrors.h"

#include <utility>

namespace omvi
{
namespace
{

/// Holds the largest request whole, a block of a software update.
constexpr size_t kTcpBufferSize = 1 << 20;

template <class Call>
auto Reporting(const char* context, Call call)
{
    try
    {
        return call();
    }
    catch (const SocketError& error)
    {
        ThrowSocketError(context, error.Code());
    }
}

} // namespace

Socket& CQmNetSocket::Require(const char* context)
{
    if (!m_socket)
        ThrowSocketError(context, 0);
    return *m_socket;
}

void CQmNetSocket::Create(Kind kind)
{
    Close();
    m_socket = Reporting("Error in \"socket\"", kind == Kind::Tcp ? Socket::Tcp : Socket::Udp);
    m_bufferSize = kind == Kind::Tcp ? kTcpBufferSize : kMaxDatagramSize;
    if (kind == Kind::UdpBroadcast)
        Reporting("Error in \"setsockopt\"", [&] { m_socket->AllowBroadcast(); });
}

void CQmNetSocket::Connect(const std::string& address, uint16_t port)
{
    Socket& socket = Require("Error in \"Connect\". Not a valid Socket");
    Reporting("Error in \"connect\"", [&] { socket.Connect({address, port}); });
    m_connected = true;
}

void CQmNetSocket::Bind(uint16_t port)
{
    Socket& socket = Require("Error in \"Bind\". Not a valid socket");
    Reporting("Error in \"Bind\"", [&] { socket.Bind({kAnyAddress, port}); });
}

void CQmNetSocket::Send(ByteView bytes)
{
    Socket& socket = Require("Error in \"Send\". Not a valid socket.");
    Reporting("Error in \"send\"", [&] { socket.Send(bytes); });
}

void CQmNetSocket::BufferedSend(ByteView bytes)
{
    if (m_buffered.size() + bytes.size() > m_bufferSize)
        Flush();
    if (bytes.size() > m_bufferSize)
        Send(bytes);
    else
        m_buffered.insert(m_buffered.end(), bytes.begin(), bytes.end());
}

void CQmNetSocket::Flush()
{
    // Emptied first: the bytes of a failed send must not go out in front of the next packet.
    if (!m_buffered.empty())
        Send(std::exchange(m_buffered, {}));
}

std::optional<Socket::Datagram> CQmNetSocket::Receive(std::span<std::byte> buffer)
{
    if (!m_socket)
        return {};
    try
    {
        if (!m_connected)
            return m_socket->ReceiveFrom(buffer);
        if (const size_t size = m_socket->Receive(buffer))
            return Socket::Datagram{size, {}};
        throw SocketError{WSAENETDOWN}; // how callers know a connection that the device has closed
    }
    catch (const SocketError& error)
    {
        if (m_socket->IsInterrupted())
            return {};
        ThrowSocketError(m_connected ? "Error in \"recv\"" : "Error in \"recvfrom\"", error.Code());
    }
}

void CQmNetSocket::Interrupt()
{
    if (m_socket)
        m_socket->Interrupt();
}

void CQmNetSocket::Close()
{
    m_socket.reset();
    m_connected = false;
    m_buffered.clear();
}

} // namespace omvi
