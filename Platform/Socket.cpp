#include <winsock2.h>

#include "Platform/Socket.h"

#include <algorithm>

namespace omvi
{
namespace
{

/// The system pins a buffer for as long as it is being sent.
constexpr size_t kMaxSendSize = 1 << 20;

void Check(int result)
{
    if (result == SOCKET_ERROR)
        throw SocketError{WSAGetLastError()};
}

struct OwnedSocket
{
    const SOCKET value;

    ~OwnedSocket() { closesocket(value); }
};

struct SocketEvent
{
    const WSAEVENT value = WSACreateEvent();

    SocketEvent()
    {
        if (value == WSA_INVALID_EVENT)
            throw SocketError{WSAGetLastError()};
    }
    SocketEvent(const SocketEvent&) = delete;
    ~SocketEvent() { WSACloseEvent(value); }
};

SOCKET Valid(SOCKET socket)
{
    if (socket == INVALID_SOCKET)
        throw SocketError{WSAGetLastError()};
    return socket;
}

SOCKET Open(int type)
{
    StartWinsock();
    const SOCKET socket = Valid(WSASocketA(AF_INET, type, 0, nullptr, 0, WSA_FLAG_OVERLAPPED));
    // A started program would otherwise keep the connection open.
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    return socket;
}

template <class T>
void SetOption(SOCKET socket, int level, int option, const T& value)
{
    Check(setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value));
}

/// Undoes `WSAEventSelect`, which also makes a socket non-blocking.
void MakeBlocking(SOCKET socket)
{
    u_long nonBlocking = 0;
    Check(WSAEventSelect(socket, nullptr, 0));
    Check(ioctlsocket(socket, static_cast<long>(FIONBIO), &nonBlocking));
}

struct Address
{
    sockaddr_in value{};
    int size = sizeof value;

    Address() = default;

    explicit Address(const Endpoint& endpoint)
    {
        value.sin_family = AF_INET;
        value.sin_addr.s_addr = inet_addr(endpoint.address.c_str());
        value.sin_port = htons(endpoint.port);
    }

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&value); }
    Endpoint ToEndpoint() const { return {inet_ntoa(value.sin_addr), ntohs(value.sin_port)}; }
};

WSABUF Buffer(ByteView bytes)
{
    return {static_cast<ULONG>(bytes.size()), const_cast<char*>(AsText(bytes).data())};
}

} // namespace

void StartWinsock()
{
    // No WSACleanup: a DLL could call it only under the loader lock, and the end of the process does the same.
    [[maybe_unused]] static const bool started = [] {
        WSADATA data;
        if (const int error = WSAStartup(MAKEWORD(2, 2), &data))
            throw SocketError{error};
        return true;
    }();
}

std::string ResolveHost(const std::string& host)
{
    StartWinsock();
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry)
        throw SocketError{WSAGetLastError()};
    return inet_ntoa(*reinterpret_cast<const in_addr*>(entry->h_addr_list[0]));
}

SocketError::SocketError(int code) : runtime_error{"socket error " + std::to_string(code)}, m_code{code} {}

struct Socket::Handles
{
    OwnedSocket socket;
    SocketEvent interrupted{};
    SocketEvent sent{};
    SocketEvent received{};

    /// 0 when the event came, else the error that ended the wait.
    int Wait(const SocketEvent& event, Timeout timeout) const
    {
        const WSAEVENT events[] = {event.value, interrupted.value};
        const DWORD limit = timeout ? static_cast<DWORD>(timeout->count()) : WSA_INFINITE;
        const DWORD result = WSAWaitForMultipleEvents(2, events, FALSE, limit, FALSE);
        if (result == WSA_WAIT_EVENT_0)
            return 0;
        return result == WSA_WAIT_TIMEOUT ? WSAETIMEDOUT : WSAEINTR;
    }

    /// Runs one overlapped call, which unlike a blocking one can be broken off, and returns the bytes that it moved.
    template <class Start>
    size_t Transfer(const SocketEvent& done, Timeout timeout, Start start) const
    {
        WSAOVERLAPPED overlapped{};
        overlapped.hEvent = done.value;
        DWORD size = 0;
        if (start(&size, &overlapped) == 0)
            return size;
        if (const int error = WSAGetLastError(); error != WSA_IO_PENDING)
            throw SocketError{error};

        const int waitError = Wait(done, timeout);
        if (waitError != 0)
            CancelIoEx(reinterpret_cast<HANDLE>(socket.value), &overlapped);
        DWORD flags = 0;
        if (!WSAGetOverlappedResult(socket.value, &overlapped, &size, TRUE, &flags))
            throw SocketError{waitError != 0 ? waitError : WSAGetLastError()};
        return size;
    }
};

Socket::Socket(uintptr_t socket) : m_handles{new Handles{{socket}}} {}

Socket::Socket(Socket&&) noexcept = default;
Socket& Socket::operator=(Socket&&) noexcept = default;
Socket::~Socket() = default;

Socket Socket::Tcp()
{
    return Socket{Open(SOCK_STREAM)};
}

Socket Socket::Udp()
{
    return Socket{Open(SOCK_DGRAM)};
}

void Socket::AllowBroadcast()
{
    SetOption(m_handles->socket.value, SOL_SOCKET, SO_BROADCAST, BOOL{TRUE});
}

void Socket::SharePort()
{
    SetOption(m_handles->socket.value, SOL_SOCKET, SO_REUSEADDR, BOOL{TRUE});
}

void Socket::SendWithoutDelay()
{
    SetOption(m_handles->socket.value, IPPROTO_TCP, TCP_NODELAY, BOOL{TRUE});
}

void Socket::Bind(const Endpoint& local)
{
    Address address{local};
    Check(bind(m_handles->socket.value, address.Get(), address.size));
}

Endpoint Socket::LocalEndpoint() const
{
    Address address;
    Check(getsockname(m_handles->socket.value, address.Get(), &address.size));
    return address.ToEndpoint();
}

void Socket::Listen()
{
    Check(listen(m_handles->socket.value, SOMAXCONN));
    Check(WSAEventSelect(m_handles->socket.value, m_handles->received.value, FD_ACCEPT));
}

Socket Socket::Accept(Timeout timeout)
{
    for (;;)
    {
        WSAResetEvent(m_handles->received.value);
        const SOCKET accepted = accept(m_handles->socket.value, nullptr, nullptr);
        if (accepted != INVALID_SOCKET || WSAGetLastError() != WSAEWOULDBLOCK)
        {
            Socket connection{Valid(accepted)};
            // It has inherited the listener's event.
            MakeBlocking(accepted);
            return connection;
        }
        if (const int error = m_handles->Wait(m_handles->received, timeout))
            throw SocketError{error};
    }
}

void Socket::Connect(const Endpoint& peer, Timeout timeout)
{
    const SOCKET socket = m_handles->socket.value;
    Address address{peer};
    if (!timeout)
        return Check(connect(socket, address.Get(), address.size));

    Check(WSAEventSelect(socket, m_handles->sent.value, FD_CONNECT));
    if (connect(socket, address.Get(), address.size) == SOCKET_ERROR)
    {
        if (const int error = WSAGetLastError(); error != WSAEWOULDBLOCK)
            throw SocketError{error};
        if (const int error = m_handles->Wait(m_handles->sent, timeout))
            throw SocketError{error};
        WSANETWORKEVENTS events{};
        Check(WSAEnumNetworkEvents(socket, m_handles->sent.value, &events));
        if (const int error = events.iErrorCode[FD_CONNECT_BIT])
            throw SocketError{error};
    }
    MakeBlocking(socket);
}

Endpoint Socket::PeerEndpoint() const
{
    Address address;
    Check(getpeername(m_handles->socket.value, address.Get(), &address.size));
    return address.ToEndpoint();
}

void Socket::Send(ByteView bytes, Timeout timeout)
{
    while (!bytes.empty())
    {
        WSABUF buffer = Buffer(bytes.first(std::min(bytes.size(), kMaxSendSize)));
        const size_t sent = m_handles->Transfer(m_handles->sent, timeout, [&](DWORD* size, WSAOVERLAPPED* overlapped) {
            return WSASend(m_handles->socket.value, &buffer, 1, size, 0, overlapped, nullptr);
        });
        bytes = bytes.subspan(sent);
    }
}

void Socket::SendTo(ByteView datagram, const Endpoint& peer)
{
    Address address{peer};
    const WSABUF buffer = Buffer(datagram);
    Check(sendto(m_handles->socket.value, buffer.buf, static_cast<int>(buffer.len), 0, address.Get(), address.size));
}

size_t Socket::Receive(std::span<std::byte> buffer, Timeout timeout)
{
    WSABUF target = Buffer(buffer);
    DWORD flags = 0;
    return m_handles->Transfer(m_handles->received, timeout, [&](DWORD* size, WSAOVERLAPPED* overlapped) {
        return WSARecv(m_handles->socket.value, &target, 1, size, &flags, overlapped, nullptr);
    });
}

Socket::Datagram Socket::ReceiveFrom(std::span<std::byte> buffer, Timeout timeout)
{
    WSABUF target = Buffer(buffer);
    DWORD flags = 0;
    Address sender;
    const size_t got = m_handles->Transfer(m_handles->received, timeout, [&](DWORD* size, WSAOVERLAPPED* overlapped) {
        return WSARecvFrom(m_handles->socket.value, &target, 1, size, &flags, sender.Get(), &sender.size, overlapped,
                           nullptr);
    });
    return {got, sender.ToEndpoint()};
}

void Socket::Interrupt()
{
    WSASetEvent(m_handles->interrupted.value);
}

bool Socket::IsInterrupted() const
{
    return WSAWaitForMultipleEvents(1, &m_handles->interrupted.value, FALSE, 0, FALSE) == WSA_WAIT_EVENT_0;
}

} // namespace omvi
