#include "QmNetSession.h"

#include "App.h"
#include "Codec/DatagramAssembler.h"
#include "PacketInfoStore.h"
#include "Stream.h"

#include "Platform/Handle.h"
#include "Platform/Mutex.h"
#include "QmNetSocket.h"
#include "QmNetThreadCaller.h"

#include <utility>

namespace omvi
{
namespace
{

/// Takes an image in few reads, and any datagram whole.
constexpr size_t kReadSize = 256 * 1024;

template <void (CQmNetSession::*Loop)()>
Handle StartThread(CQmNetSession* session, int32_t threadId)
{
    const auto run = [](void* parameter) -> uint32_t {
        (static_cast<CQmNetSession*>(parameter)->*Loop)();
        return 0;
    };
    return Handle{CQmNetThreadCaller::Instance()->BeginThread(run, session, threadId, true)};
}

void Join(Handle& thread)
{
    if (thread)
        WaitForSingleObject(thread.Get(), INFINITE);
    thread = {};
}

} // namespace

struct CQmNetSession::State
{
    /// Held to open, run, stop and close. The session's own threads never take it.
    RecursiveMutex lifeMutex;
    std::atomic<bool> open = false;
    bool udpMode = false;
    std::atomic<bool> readerRunning = false;
    std::atomic<bool> receiveRunning = false;
    Handle readerThread;
    Handle receiveThread;

    /// Held for a whole packet, and to replace the send socket.
    Mutex writeMutex;
    CQmNetSocket sendSocket;
    CQmNetSocket udpReceiveSocket;
    CQmNetStream queue;

    Mutex callbackMutex;
    Notificator notificator;
    Monitor monitor;
    std::atomic<void*> userData = nullptr;

    /// A copy to call without the lock.
    template <class Callback>
    Callback Current(const Callback& callback)
    {
        const std::lock_guard lock{callbackMutex};
        return callback;
    }
};

CQmNetSession::CQmNetSession(Notificator notificator) : m_state{std::make_unique<State>()}
{
    CQmNet2App::Instance();
    m_state->notificator = std::move(notificator);
}

CQmNetSession::~CQmNetSession()
{
    Close();
}

void CQmNetSession::Open(const std::string& address, uint16_t port)
{
    CQmNetSocket connection;
    const std::lock_guard lock{m_state->lifeMutex};
    Close();
    connection.Create(CQmNetSocket::Kind::Tcp);
    connection.Connect(address, port);
    m_state->udpMode = false;
    StartReader(std::move(connection));
}

void CQmNetSession::OpenUdpBroadcast(uint16_t sendPort, uint16_t receivePort)
{
    CQmNetSocket sender;
    CQmNetSocket receiver;
    const std::lock_guard lock{m_state->lifeMutex};
    Close();
    sender.Create(CQmNetSocket::Kind::UdpBroadcast);
    sender.Connect(kBroadcastAddress, sendPort);
    receiver.Create(CQmNetSocket::Kind::UdpBroadcast);
    receiver.Bind(receivePort);
    m_state->udpReceiveSocket = std::move(receiver);
    m_state->udpMode = true;
    StartReader(std::move(sender));
}

void CQmNetSession::StartReader(CQmNetSocket sendSocket)
{
    const std::lock_guard lock{m_state->writeMutex};
    m_state->sendSocket = std::move(sendSocket);
    m_state->readerRunning = true;
    m_state->readerThread = StartThread<&CQmNetSession::Reader>(this, kReaderThreadId);
    // Only a session that has opened has reads wait for bytes.
    m_state->queue.Create();
    m_state->open = true;
}

void CQmNetSession::Run()
{
    const std::lock_guard lock{m_state->lifeMutex};
    if (!IsOpen())
        throw CQmNetException{"Run called without valid QmNetSession", kNetFailure};
    if (m_state->receiveThread)
        return;
    m_state->receiveRunning = true;
    m_state->receiveThread = StartThread<&CQmNetSession::DoReceive>(this, kReceiveThreadId);
}

void CQmNetSession::Stop()
{
    const std::lock_guard lock{m_state->lifeMutex};
    if (!m_state->receiveThread)
        return;
    m_state->receiveRunning = false;
    m_state->queue.Stop();
    Join(m_state->receiveThread);
}

void CQmNetSession::Close()
{
    const std::lock_guard lock{m_state->lifeMutex};

    // First of all, because the notificator may be writing to a peer that has stopped reading.
    m_state->readerRunning = false;
    m_state->sendSocket.Interrupt();
    m_state->udpReceiveSocket.Interrupt();
    Stop();
    Join(m_state->readerThread);

    const std::lock_guard writeLock{m_state->writeMutex};
    m_state->sendSocket.Close();
    m_state->udpReceiveSocket.Close();
    m_state->queue.Release();
    m_state->open = false;
}

bool CQmNetSession::IsOpen() const
{
    return m_state->open;
}

void CQmNetSession::Write(CQmNetData* packet)
{
    const std::lock_guard lock{m_state->writeMutex};
    packet->Write(m_state->sendSocket);
}

bool CQmNetSession::Read(CQmNetData* packet)
{
    return packet->Read(m_state->queue);
}

void CQmNetSession::Reader()
{
    LoggingExceptions("Reader", [&state = *m_state] {
        CQmNetSocket& socket = state.udpMode ? state.udpReceiveSocket : state.sendSocket;
        DatagramAssembler assembler{AddPacketInfo};
        Bytes buffer(kReadSize);
        while (state.readerRunning)
        {
            const std::optional<Socket::Datagram> received = socket.Receive(buffer);
            if (!received || received->size == 0)
                continue;

            const ByteView chunk = ByteView{buffer}.first(received->size);
            if (const Monitor monitor = state.Current(state.monitor))
                monitor(chunk);
            if (!state.udpMode)
                state.queue.BasicWrite(chunk);
            else if (const std::optional<Bytes> packet = assembler.Add(received->sender, chunk))
                state.queue.BasicWrite(*packet);
        }
    });
}

void CQmNetSession::DoReceive()
{
    LoggingExceptions("DoReceive", [this] {
        CQmNetData packet;
        while (m_state->receiveRunning)
        {
            if (!Read(&packet))
                continue;
            if (const Notificator notificator = m_state->Current(m_state->notificator))
                notificator(this, packet);
        }
    });
}

CQmNetSocket* CQmNetSession::GetSocketPtr()
{
    return &m_state->sendSocket;
}

void CQmNetSession::SetMonitor(Monitor monitor)
{
    const std::lock_guard lock{m_state->callbackMutex};
    m_state->monitor = std::move(monitor);
}

CQmNetSession::Notificator CQmNetSession::SetNotificator(Notificator notificator)
{
    const std::lock_guard lock{m_state->callbackMutex};
    return std::exchange(m_state->notificator, std::move(notificator));
}

void CQmNetSession::SetUserData(void* userData)
{
    m_state->userData = userData;
}

void* CQmNetSession::GetUserData() const
{
    return m_state->userData;
}

} // namespace omvi
