#pragma once

#include "QmNetData.h"

#include <functional>

namespace omvi
{

class CQmNetSocket;

/// One conversation: with a device over TCP, or with all devices by UDP broadcast.
///
/// A reader thread moves bytes from the socket into a queue; after `Run`, a receive thread cuts the queue into packets
/// for the notificator. What either throws ends it and goes to the handler of `CQmNetThreadCaller`, with this session
/// as the thread's parameter. Any thread may use a session, but its own two must not open, run, stop or close it.
class QMNET_API CQmNetSession
{
public:
    static constexpr int32_t kReaderThreadId = 1;
    static constexpr int32_t kReceiveThreadId = 2;

    /// Gets each packet raw, on the receive thread. The packet is reused for the next one.
    using Notificator = std::function<void(CQmNetSession* session, CQmNetData& packet)>;
    /// Sees the bytes as they arrive, on the reader thread.
    using Monitor = std::function<void(ByteView chunk)>;

    explicit CQmNetSession(Notificator notificator = {});
    virtual ~CQmNetSession();

    void Open(const std::string& address, uint16_t port);
    void OpenUdpBroadcast(uint16_t sendPort, uint16_t receivePort);
    /// Starts the receive thread.
    void Run();
    /// Ends the receive thread and waits for it.
    void Stop();
    /// Ends both threads, breaks off a `Write` that waits for the peer and drops what is unread.
    void Close();
    /// Stays true after a broken connection, until `Close`.
    bool IsOpen() const;

    /// Packets of different threads never interleave.
    void Write(CQmNetData* packet);
    /// Waits for the next packet, for callers that do not `Run`. False when the wait was stopped.
    bool Read(CQmNetData* packet);

    CQmNetSocket* GetSocketPtr();
    void SetMonitor(Monitor monitor);
    /// Returns the previous notificator.
    Notificator SetNotificator(Notificator notificator);
    void SetUserData(void* userData);
    void* GetUserData() const;

private:
    struct State;

    void StartReader(CQmNetSocket sendSocket);
    void Reader();
    void DoReceive();

    std::unique_ptr<State> m_state;
};

} // namespace omvi
