#pragma once

#include "Platform/Bytes.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace omvi
{

/// Starts Winsock 2.2 for the rest of the process. `Socket` does so itself; other Winsock calls need it first.
void StartWinsock();

/// A failed Winsock call.
class SocketError : public std::runtime_error
{
public:
    explicit SocketError(int code);

    /// A `WSAE...` value.
    int Code() const { return m_code; }

private:
    int m_code;
};

struct Endpoint
{
    std::string address; ///< Dotted IPv4.
    uint16_t port = 0;

    auto operator<=>(const Endpoint&) const = default;
};

inline constexpr char kAnyAddress[] = "0.0.0.0";
inline constexpr char kBroadcastAddress[] = "255.255.255.255";

/// The first address of a host name or of a dotted address. Throws `SocketError`.
std::string ResolveHost(const std::string& host);

/// Owns an IPv4 socket. Every failure throws `SocketError`. One thread may send while another receives.
class Socket
{
public:
    /// Without a value the wait has no end; one that runs out fails with `WSAETIMEDOUT`.
    using Timeout = std::optional<std::chrono::milliseconds>;

    struct Datagram
    {
        size_t size;
        Endpoint sender;
    };

    static Socket Tcp();
    static Socket Udp();

    Socket(Socket&&) noexcept;
    Socket& operator=(Socket&&) noexcept;
    ~Socket();

    void AllowBroadcast();
    /// Before `Bind`: several sockets may have the port, and each gets the broadcasts to it.
    void SharePort();
    /// Every send leaves at once, however small.
    void SendWithoutDelay();

    /// Port 0 takes a free one.
    void Bind(const Endpoint& local);
    Endpoint LocalEndpoint() const;
    void Listen();
    Socket Accept(Timeout timeout = {});
    void Connect(const Endpoint& peer, Timeout timeout = {});
    Endpoint PeerEndpoint() const;

    /// Returns when every byte has gone.
    void Send(ByteView bytes, Timeout timeout = {});
    void SendTo(ByteView datagram, const Endpoint& peer);
    /// Waits for some bytes and returns their number; 0 when the peer has closed.
    size_t Receive(std::span<std::byte> buffer, Timeout timeout = {});
    Datagram ReceiveFrom(std::span<std::byte> buffer, Timeout timeout = {});

    /// From any thread: each present and future wait to accept, send or receive fails with `WSAEINTR`.
    void Interrupt();
    bool IsInterrupted() const;

private:
    struct Handles;

    explicit Socket(uintptr_t socket);

    std::unique_ptr<Handles> m_handles;
};

} // namespace omvi
