#include <winsock2.h>

#include "TimedSocket.h"

#include "Platform/Text.h"
#include "Platform/Win32Error.h"

namespace omvi::net
{
namespace
{

/// Runs a socket call, and names its failure after the operation.
template <class Call>
auto Named(const std::string& operation, Call call)
try
{
    return call();
}
catch (const SocketError& error)
{
    throw CTimedSocketError{error.Code() == WSAETIMEDOUT ? operation + " timeout" : operation, error.Code()};
}
catch (const std::bad_optional_access&)
{
    throw CTimedSocketError{operation, WSAENOTSOCK};
}

} // namespace

CTimedSocketError::CTimedSocketError(const std::string& operation, int code)
    : runtime_error{operation + (code == 0 ? " error" : Format(" error 0x%x", code))}, m_code{code}
{
}

std::string CTimedSocketError::GetErrorText() const
{
    const std::string text = SystemErrorText(m_code, kUserLanguage);
    return (text.empty() ? text : text + "\r\n") + " (" + what() + ")";
}

Endpoint CTimedSocket::GetHostByName(const std::string& host, uint16_t port)
{
    return {Named("GetHostByName", [&] { return ResolveHost(host); }), port};
}

void CTimedSocket::Create()
{
    m_socket = Named("Create", Socket::Tcp);
}

void CTimedSocket::Bind(const Endpoint& local)
{
    Named("Bind", [&] { m_socket.value().Bind(local); });
}

void CTimedSocket::Listen()
{
    Named("Listen", [&] { m_socket.value().Listen(); });
}

CTimedSocket CTimedSocket::Accept(const std::string& peerAddress, Timeout timeout)
{
    using Clock = std::chrono::steady_clock;
    return Named("Accept", [&, deadline = Clock::now() + timeout] {
        for (Timeout left = timeout; left > Timeout::zero(); left = std::chrono::ceil<Timeout>(deadline - Clock::now()))
        {
            CTimedSocket accepted;
            accepted.m_socket = m_socket.value().Accept(left);
            if (accepted.GetPeerName().address == peerAddress)
                return accepted;
        }
        throw SocketError{WSAETIMEDOUT};
    });
}

void CTimedSocket::Connect(const Endpoint& peer, Timeout timeout)
{
    Named("Connect", [&] { m_socket.value().Connect(peer, timeout); });
}

Endpoint CTimedSocket::GetSockName() const
{
    return Named("GetSockName", [&] { return m_socket.value().LocalEndpoint(); });
}

Endpoint CTimedSocket::GetPeerName() const
{
    return Named("GetPeerName", [&] { return m_socket.value().PeerEndpoint(); });
}

void CTimedSocket::Write(ByteView bytes, Timeout timeout)
{
    Named("Send", [&] { m_socket.value().Send(bytes, timeout); });
}

size_t CTimedSocket::Receive(std::span<std::byte> buffer, Timeout timeout)
{
    return Named("Receive", [&] { return m_socket.value().Receive(buffer, timeout); });
}

} // namespace omvi::net
