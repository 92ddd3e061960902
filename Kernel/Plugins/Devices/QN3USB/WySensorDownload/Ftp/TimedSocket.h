#pragma once

#include "Platform/Socket.h"

namespace omvi::net
{

/// A failed operation of a `CTimedSocket`. `what` is "<operation> error 0x<code>".
class CTimedSocketError : public std::runtime_error
{
public:
    CTimedSocketError(const std::string& operation, int code);

    /// The system's text for the code, then `what` in brackets.
    std::string GetErrorText() const;

private:
    int m_code;
};

/// A blocking TCP socket on which no wait outlasts its time-out. Every failure throws `CTimedSocketError`.
class CTimedSocket
{
public:
    using Timeout = std::chrono::milliseconds;

    static Endpoint GetHostByName(const std::string& host, uint16_t port);

    bool IsOpen() const { return m_socket.has_value(); }
    void Create();
    void Close() { m_socket.reset(); }

    void Bind(const Endpoint& local);
    void Listen();
    /// Waits for a connection from this address, and hangs up on all others.
    CTimedSocket Accept(const std::string& peerAddress, Timeout timeout);
    void Connect(const Endpoint& peer, Timeout timeout);

    Endpoint GetSockName() const;
    Endpoint GetPeerName() const;

    /// Returns when every byte has gone.
    void Write(ByteView bytes, Timeout timeout);
    /// Waits for some bytes and returns their number; 0 when the peer has closed.
    size_t Receive(std::span<std::byte> buffer, Timeout timeout);

private:
    std::optional<Socket> m_socket;
};

} // namespace omvi::net
