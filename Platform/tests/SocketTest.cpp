#include <winsock2.h>

#include "Platform/Socket.h"
#include "Tests/Support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

Socket Listener()
{
    Socket listener = Socket::Tcp();
    listener.Bind({"127.0.0.1", 0});
    listener.Listen();
    return listener;
}

Socket ConnectedTo(const Socket& listener)
{
    Socket socket = Socket::Tcp();
    socket.Connect(listener.LocalEndpoint(), kPatience);
    return socket;
}

/// Whether the patience is left, for a loop that must not wait for an event, which would change what it shows.
class Patience
{
public:
    explicit operator bool() const { return std::chrono::steady_clock::now() < m_end; }

private:
    std::chrono::steady_clock::time_point m_end = std::chrono::steady_clock::now() + kPatience;
};

/// Takes the next connection as a caller that only polls does: while it comes, the accept may overtake the system's
/// own notice of it.
Socket AcceptWhileItComes(Socket& listener, std::vector<Socket>& peers)
{
    std::future<Socket> peer = std::async(std::launch::async, [&] { return ConnectedTo(listener); });
    for (const Patience patience; patience;)
        try
        {
            Socket connection = listener.Accept(0ms);
            peers.push_back(peer.get());
            return connection;
        }
        catch (const SocketError& error)
        {
            if (error.Code() != WSAETIMEDOUT)
                throw;
        }
    throw std::runtime_error{"gave up waiting for a connection"};
}

int Code(const std::function<void()>& call)
{
    try
    {
        call();
        return 0;
    }
    catch (const SocketError& error)
    {
        return error.Code();
    }
}

/// Owns a bare Winsock socket, which may be `INVALID_SOCKET`.
class BareSocket
{
public:
    explicit BareSocket(SOCKET socket) : m_socket{socket} {}
    BareSocket(BareSocket&& other) noexcept : m_socket{std::exchange(other.m_socket, INVALID_SOCKET)} {}
    BareSocket& operator=(BareSocket&& other) noexcept
    {
        std::swap(m_socket, other.m_socket);
        return *this;
    }
    ~BareSocket()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }

    static BareSocket Tcp()
    {
        StartWinsock();
        return BareSocket{socket(AF_INET, SOCK_STREAM, 0)};
    }

    SOCKET Get() const { return m_socket; }
    explicit operator bool() const { return m_socket != INVALID_SOCKET; }

private:
    SOCKET m_socket;
};

/// A bare Winsock listener on the loopback address, with an accept event.
class BareListener
{
public:
    BareListener()
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof m_address;
        const auto address = reinterpret_cast<sockaddr*>(&m_address);
        if (bind(m_socket.Get(), address, size) != 0 || getsockname(m_socket.Get(), address, &size) != 0 ||
            listen(m_socket.Get(), SOMAXCONN) != 0 || WSAEventSelect(m_socket.Get(), m_event, FD_ACCEPT) != 0)
            throw SocketError{WSAGetLastError()};
    }
    BareListener(const BareListener&) = delete;
    ~BareListener() { WSACloseEvent(m_event); }

    /// Returns once the connection is in the listener's queue.
    BareSocket Connect() const
    {
        BareSocket peer = BareSocket::Tcp();
        if (connect(peer.Get(), reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) != 0)
            throw SocketError{WSAGetLastError()};
        return peer;
    }

    /// Fails with `WSAEWOULDBLOCK` when no connection waits.
    BareSocket Accept() const { return BareSocket{accept(m_socket.Get(), nullptr, nullptr)}; }

    bool WaitForEvent(std::chrono::milliseconds limit) const
    {
        return WSAWaitForMultipleEvents(1, &m_event, FALSE, static_cast<DWORD>(limit.count()), FALSE) ==
               WSA_WAIT_EVENT_0;
    }
    void ResetEvent() const { WSAResetEvent(m_event); }

private:
    const BareSocket m_socket = BareSocket::Tcp();
    const WSAEVENT m_event = WSACreateEvent();
    sockaddr_in m_address{};
};

// Why every wait of `Socket` looks again itself after a short slice. Any accept, even a failed one, should re-enable
// the accept event, as on Windows; Wine re-enables it only with an accept that succeeds. And an accept can take a
// connection before Wine has noticed its arrival, whose notice then still comes and marks the event as reported while
// nothing waits. From then on a connection that comes after a failed accept is never reported, though it waits in the
// listener's queue. A caller that resets the event before each accept, as `Socket::Accept` does, thus waits for good;
// one that did not would find the stale notice set and call accept again and again until the connection came.
TEST(Winsock, ReportsNoConnectionAfterAFailedAcceptOnceAnAcceptHadOvertakenANotice)
{
    int unreported = 0;
    for (int round = 0; round < 1000 && unreported == 0; ++round)
    {
        const BareListener listener;
        // An accept that polls while a connection comes overtakes Wine's notice of it now and then. The notice is
        // then handled at once after the accept, before any later call of this thread.
        std::future<BareSocket> first = std::async(std::launch::async, [&] { return listener.Connect(); });
        BareSocket accepted = listener.Accept();
        for (const Patience patience; !accepted; accepted = listener.Accept())
            ASSERT_TRUE(WSAGetLastError() == WSAEWOULDBLOCK && patience) << "the first connection";
        const BareSocket firstPeer = first.get();

        listener.ResetEvent();
        ASSERT_FALSE(listener.Accept());
        ASSERT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        const BareSocket secondPeer = listener.Connect();
        const bool reported = listener.WaitForEvent(2s);
        ASSERT_TRUE(listener.Accept()) << "the second connection waits in the queue";
        unreported += !reported;
    }
    EXPECT_EQ(unreported, 1) << "Wine now reports each connection: the slices of Socket's waits can go";
}

TEST(Socket, AcceptSeesAConnectionThatComesAfterAFailedAccept)
{
    Socket listener = Listener();
    for (int round = 0; round < 100; ++round)
    {
        std::vector<Socket> peers;
        AcceptWhileItComes(listener, peers);
        std::future<Socket> peer = std::async(std::launch::async, [&] {
            // Mostly after the accept inside the wait has failed.
            std::this_thread::sleep_for(5ms);
            return ConnectedTo(listener);
        });
        EXPECT_NO_THROW(listener.Accept(kPatience)) << "round " << round;
        peer.get();
    }
}

TEST(Socket, ConnectWithATimeoutSaysWhyItFailed)
{
    Socket listener = Listener();
    Socket client = Socket::Tcp();
    client.Connect(listener.LocalEndpoint(), kPatience);
    EXPECT_EQ(client.PeerEndpoint(), listener.LocalEndpoint());

    const Endpoint closed = Listener().LocalEndpoint();
    EXPECT_EQ(Code([&] { Socket::Tcp().Connect(closed, kPatience); }), WSAECONNREFUSED);
}

TEST(Socket, AReceiveEndsWithItsBytesItsTimeoutOrAnInterruption)
{
    Socket listener = Listener();
    Socket client = ConnectedTo(listener);
    Socket server = listener.Accept(kPatience);
    std::byte buffer[8];

    server.Send(AsBytes(std::string{"early"}));
    EXPECT_EQ(client.Receive(buffer, kPatience), 5u);
    EXPECT_EQ(Code([&] { client.Receive(buffer, 10ms); }), WSAETIMEDOUT);

    std::future<int> waiting = std::async(std::launch::async, [&] { return Code([&] { client.Receive(buffer); }); });
    client.Interrupt();
    EXPECT_EQ(waiting.get(), WSAEINTR);
    EXPECT_EQ(Code([&] { client.Receive(buffer); }), WSAEINTR) << "an interruption lasts";
}

} // namespace
} // namespace omvi
