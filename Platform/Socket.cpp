#include <winsock2.h>

#include "Platform/Socket.h"

#include <algorithm>

namespace omvi
{
namespace
{

/// The system pins a buffer for as long as it is being sent.
constexpr size_t kMaxSendSize = 1 << 20;

/// How long a wait trusts an event alone before it looks again itself. Wine does not always signal what has already
/// happened: after a failed `accept` it reports no new connection at all (see the platform's tests).
constexpr DWORD kSliceMilliseconds = 50;

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>;

Deadline DeadlineOf(Socket::Timeout timeout)
{
    return timeout ? Deadline{Clock::now() + *timeout} : std::nullopt;
}

/// What is left of a slice before the deadline.
DWORD NextSlice(const Deadline& deadline)
{
    if (!deadline)
        return kSliceMilliseconds;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<DWORD>(std::clamp<decltype(left)>(left, 0, kSliceMilliseconds));
}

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

/// Whether a connection under way has been made or has failed.
bool HasEnded(SOCKET connecting)
{
    fd_set made;
    fd_set failed;
    FD_ZERO(&made);
    FD_ZERO(&failed);
    FD_SET(connecting, &made);
    FD_SET(connecting, &failed);
    timeval now{};
    return select(0, nullptr, &made, &failed, &now) > 0;
}

/// Why a connection that has ended failed, or 0.
int ConnectError(SOCKET connected)
{
    int error = 0;
    int size = sizeof error;
    Check(getsockopt(connected, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size));
    return error;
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

    /// Waits until the event comes or `done()` holds, which it asks after each slice, and returns 0 then; else the
    /// error that ended the wait: `WSAEINTR` once interrupted, `WSAETIMEDOUT` at the deadline.
    template <class Done>
    int Wait(const SocketEvent& event, const Deadline& deadline, Done done) const
    {
        const WSAEVENT events[] = {event.value, interrupted.value};
        for (;;)
        {
            const DWORD result = WSAWaitForMultipleEvents(2, events, FALSE, NextSlice(deadline), FALSE);
            if (result == WSA_WAIT_EVENT_0)
                return 0;
            if (result != WSA_WAIT_TIMEOUT)
                return WSAEINTR;
            if (done())
                return 0;
            if (deadline && Clock::now() >= *deadline)
                return WSAETIMEDOUT;
        }
    }

    /// The next connection to a listener, if one is waiting.
    std::optional<Socket> TakeConnection() const
    {
        const SOCKET accepted = accept(socket.value, nullptr, nullptr);
        if (accepted == INVALID_SOCKET && WSAGetLastError() == WSAEWOULDBLOCK)
            return std::nullopt;
        Socket connection{Valid(accepted)};
        // It has inherited the listener's event.
        MakeBlocking(accepted);
        return connection;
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

        const auto completed = [&] { return HasOverlappedIoCompleted(&overlapped); };
        const int waitError = Wait(done, DeadlineOf(timeout), completed);
        if (waitError != 0)
            CancelIoEx(reinterpret_cast<HANDLE>(socket.value), &overlapped);
        // A cancelled call ends too, and may still have moved bytes: the overlapped block is in use until it has.
        while (!completed())
            WSAWaitForMultipleEvents(1, &done.value, FALSE, kSliceMilliseconds, FALSE);
        DWORD flags = 0;
        if (!WSAGetOverlappedResult(socket.value, &overlapped, &size, FALSE, &flags))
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
    const Deadline deadline = DeadlineOf(timeout);
    std::optional<Socket> connection;
    const auto taken = [&] {
        connection = m_handles->TakeConnection();
        return connection.has_value();
    };
    // The event may come for a connection that is gone by the accept; then the wait starts again.
    while (!connection)
    {
        WSAResetEvent(m_handles->received.value);
        if (const int error = taken() ? 0 : m_handles->Wait(m_handles->received, deadline, taken))
            throw SocketError{error};
    }
    return std::move(*connection);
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
        if (const int error = m_handles->Wait(m_handles->sent, DeadlineOf(timeout), [&] { return HasEnded(socket); }))
            throw SocketError{error};
        if (const int error = ConnectError(socket))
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
