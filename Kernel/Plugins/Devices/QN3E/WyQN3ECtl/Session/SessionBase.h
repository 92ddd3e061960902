#pragma once

#include "Base/ControlLog.h"
#include "Base/Items.h"
#include "Base/ResultDocument.h"
#include "Base/StateMachine.h"
#include "Base/Status.h"
#include "QmNetSession.h"
#include "QmNetThreadCaller.h"
#include "Session/AwaitedAnswer.h"
#include "Session/TemplateCatalogue.h"
#include "Session/Timeouts.h"
#include "WyQN3ECtl.h"

namespace omvi::ctl
{

/// Where a session connects to. The receive port is for UDP.
struct ConnectionRecord
{
    std::string address;
    uint16_t port = 0;
    uint16_t receivePort = 0;
};

/// Makes the exception the node's error, in state Error.
void SetError(CWyIOCtlStatus& status, const CQmNetException& exception);

/// What the device session and the status-port session share: a connection, and a state machine fed by its packets.
///
/// Requests run on the caller's thread: they post the event that makes the machine expect the answer, send, and wait
/// for a state. The connection's receive thread turns each packet into an event, whose handler runs on the machine's
/// thread. Outcomes go to the status node and the result document.
class SessionBase
{
public:
    SessionBase(const SessionBase&) = delete;
    SessionBase& operator=(const SessionBase&) = delete;

    CWyIOCtlStatus& Status() { return m_status; }
    const ResultDocument& Result() const { return m_result; }

protected:
    /// One transition. The handler gets the raw packet that raised the event.
    template <class Session>
    struct Row
    {
        const char* state;
        const char* event;
        const char* target;
        void (Session::*handler)(const CQmNetData& raw) = nullptr;
    };

    /// The event of a packet. With `otherEvent`, only a packet whose `State` word is `state` raises `event`.
    struct EventRule
    {
        uint16_t function;
        const char* event;
        const char* otherEvent = nullptr;
        uint16_t state = kGranted;
    };

    enum class Wait
    {
        Reached,
        Timeout,
        MachineDown,
        Error,
    };

    /// The log texts in which the two sessions differ.
    struct ThreadLogTexts
    {
        const char* exception; ///< With "%s" for the message and for the details.
        const char* handlerFailed;
    };

    SessionBase(const Timeouts& timeouts, ThreadLogTexts logTexts);

    /// The derived class must have ended the threads, since they call into it.
    virtual ~SessionBase() = default;

    /// Called on the receive thread for every packet.
    virtual void OnReceive(CQmNetData& raw) = 0;

    /// The session cannot go on. Called on the thread that found that out.
    virtual void OnBreakdown(int32_t code, const std::string& message) { m_status.Fail(code, message); }

    template <class Session>
    void AddRows(std::span<const Row<Session>> rows)
    {
        static const CQmNetData kNoPacket;
        for (const Row<Session>& row : rows)
            m_machine.AddTransition(row.state, row.event, row.target,
                                    [this, handler = row.handler](const CQmNetData* raw) {
                                        if (handler)
                                            (static_cast<Session*>(this)->*handler)(raw ? *raw : kNoPacket);
                                    });
    }

    /// Connects and asks for the protocol version. Returns the time to allow for the answer.
    milliseconds ConnectTcp(const ConnectionRecord& target);
    void EndThreads();

    // Packets

    CQmNetData Build(uint16_t function) const { return m_templates.Build(function); }
    CQmNetData Decode(const CQmNetData& raw) const { return m_templates.Decode(raw, raw.header.functionId); }
    static milliseconds ReplyTimeout(const CQmNetData& request) { return milliseconds{request.GetTotalTimeoutReply()}; }
    void Send(CQmNetData packet) { m_net.Write(&packet); }

    /// Posts before it sends, so that the answer finds the machine waiting. Returns the time to allow for the answer.
    milliseconds Request(const char* event, CQmNetData request);

    /// One service function. Nothing when it failed; an empty packet in a mode that does not wait for answers.
    std::optional<CQmNetData> SendServiceFunction(CQmNetData request, uint16_t answerFunction, milliseconds timeout);

    /// Posts the packet's event, or logs that there is none.
    void PostByRules(std::span<const EventRule> rules, const CQmNetData& raw);

    // Waiting. A timeout and a stopped machine become the session's error.

    /// For one state, or for either of two that are joined by a comma.
    Wait WaitForState(std::string_view states, milliseconds timeout);
    Wait WaitFor(const std::function<bool()>& reached, milliseconds timeout);

    /// Runs a step and makes what it throws the session's error. The texts are for exceptions of other kinds than the
    /// protocol's; the log's is that of the error unless given.
    bool Guard(const char* operation, const std::function<void()>& step, const char* otherError,
               const char* otherLog = nullptr);

    /// Runs a request that leaves the status alone when it throws: that is logged and gives QN3E_E_GENERAL.
    static int32_t LogExceptions(const std::string& logText, const std::function<int32_t()>& request);

    // Handlers

    void SmfWfapiversionApiversion(const CQmNetData& raw);
    void SmfWfservicestartServicestartdenied(const CQmNetData& raw);
    void SmfWfservicefunctionServicefunction(const CQmNetData& raw);
    void AcknowledgeDeviceBreak();

    const Timeouts m_timeouts;
    CWyIOCtlStatus m_status{"SessionState"};
    ResultDocument m_result;
    TemplateCatalogue m_templates;
    AwaitedAnswer m_awaited;
    CStateMachine m_machine;
    CQmNetSession m_net;

private:
    static void ThreadExceptionHandler(const ParamInfo& thread, const CQmNetException& exception);
    void ReportThreadException(std::exception_ptr thrown) noexcept;

    ThreadLogTexts m_logTexts;
};

} // namespace omvi::ctl
