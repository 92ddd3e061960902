// The control connection of CFtpSession: the logon and the commands that have a single reply.

#include "FtpClient.h"

#include "ErrorReport.h"
#include "LogonSequence.h"
#include "Platform/Boundary.h"

#include <cstdlib>
#include <thread>

namespace omvi::ftp
{
namespace
{

constexpr std::chrono::milliseconds kPauseAfterRead{50};
/// A server that sends more than this without ending its reply will never end it.
constexpr size_t kMaxReplySize = 1 << 18;
constexpr int kFileUnavailable = 550;

Result ResultOf(const std::optional<Reply>& reply, ReplyClass expected = ReplyClass::Completed)
{
    const ReplyClass replyClass = reply ? reply->replyClass : ReplyClass::None;
    if (replyClass == ReplyClass::TransientFailure || replyClass == ReplyClass::PermanentFailure)
        return Result::Refused;
    return replyClass == expected ? Result::Ok : Result::Error;
}

} // namespace

CFtpSession::CFtpSession(std::chrono::milliseconds timeout, size_t bufferSize, bool plainFileDownloads)
    : m_timeout{timeout}, m_plainFileDownloads{plainFileDownloads}, m_buffer(bufferSize)
{
}

CFtpSession::~CFtpSession()
{
    if (IsConnected())
        ExportBoundary([this] { Quit(); });
}

bool CFtpSession::Logon(const CFtpLogon& logon)
{
    if (IsConnected())
        Quit();
    const bool isOpen = logon.firewallType == FirewallType::None
                            ? OpenControlConnection(logon.host, logon.port)
                            : OpenControlConnection(logon.firewallHost, logon.firewallPort);
    return isOpen && ResultOf(ReadReply()) == Result::Ok && RunLogonSequence(logon) &&
           ChangeDirectory("/") == Result::Ok;
}

bool CFtpSession::RunLogonSequence(const CFtpLogon& logon)
{
    const std::span<const LogonStep> steps = LogonSequence(logon.firewallType);
    int next = 0;
    while (next >= 0)
    {
        const LogonStep& step = steps[next];
        const std::optional<Reply> reply = Ask(CommandText(step.command, logon));
        if (ResultOf(reply) == Result::Ok)
            next = step.whenCompleted;
        else if (ResultOf(reply, ReplyClass::Intermediate) == Result::Ok)
            next = step.whenIntermediate;
        else
            return false;
    }
    if (next == kLogonFailed)
        ReportError("Logon failed.");
    return next == kLoggedOn;
}

Result CFtpSession::Quit()
{
    const std::optional<Reply> reply = Ask("QUIT");
    if (reply)
        CloseControlConnection();
    return ResultOf(reply);
}

Result CFtpSession::Abort()
{
    m_abortRequested = m_transferRunning;
    return m_transferRunning ? Result::Ok : ResultOf(Ask("ABOR"));
}

Result CFtpSession::ChangeDirectory(const std::string& path)
{
    return ResultOf(Ask("CWD " + path));
}

Result CFtpSession::SetType(const CTransferType& type, unsigned byteSize)
{
    constexpr const char* kFormats[] = {"N", "T", "C"};
    const std::string format = kFormats[type.format];
    switch (type.type)
    {
    case CTransferType::Ascii:
        return ResultOf(Ask("TYPE A " + format));
    case CTransferType::Ebcdic:
        return ResultOf(Ask("TYPE E " + format));
    case CTransferType::Image:
        return ResultOf(Ask("TYPE I"));
    case CTransferType::Local:
        return ResultOf(Ask("TYPE L " + std::to_string(byteSize)));
    }
    return Result::Error;
}

Result CFtpSession::Restart(uint64_t offset)
{
    return ResultOf(Ask("REST " + std::to_string(offset)), ReplyClass::Intermediate);
}

Result CFtpSession::FileSize(const std::string& path, uint64_t& size)
{
    constexpr size_t kStartOfSize = std::string_view{"213 "}.size();

    size = 0;
    const std::optional<Reply> reply = Ask("SIZE " + path);
    if (reply && LeadingInt(reply->text) == kFileUnavailable)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return Result::Error;
    }
    if (reply && reply->text.size() > kStartOfSize)
        size = std::strtoull(&reply->text[kStartOfSize], nullptr, 10);
    return ResultOf(reply);
}

Result CFtpSession::Passive(PassiveAddress& server)
{
    const std::optional<Reply> reply = Ask("PASV");
    if (const Result result = ResultOf(reply); result != Result::Ok)
        return result;
    const std::optional<PassiveAddress> parsed = ParsePassiveReply(reply->text);
    if (!parsed)
        return Result::Error;
    server = *parsed;
    return Result::Ok;
}

Result CFtpSession::Port(const Endpoint& listener)
{
    const std::string address = ReplaceAll(listener.address, ".", ",");
    return ResultOf(Ask(Format("PORT %s,%d,%d", address.c_str(), listener.port / 256, listener.port % 256)));
}

bool CFtpSession::OpenControlConnection(const std::string& host, int port)
{
    CloseControlConnection();
    return Reporting([&] {
        net::CTimedSocket control;
        control.Create();
        control.Connect(net::CTimedSocket::GetHostByName(host, static_cast<uint16_t>(port)), m_timeout);
        m_control = std::move(control);
        return true;
    });
}

void CFtpSession::CloseControlConnection()
{
    m_control.Close();
    m_replies = {};
    m_currentType = {};
}

std::optional<Reply> CFtpSession::Ask(const std::string& command)
{
    return SendCommand(command) ? ReadReply() : std::nullopt;
}

bool CFtpSession::SendCommand(const std::string& text)
{
    using namespace std::string_view_literals;
    if (!IsConnected() || text.find_first_of("\r\n\0"sv) != std::string::npos)
        return false;
    const bool isSent = Reporting([&] {
        m_control.Write(AsBytes(text + "\r\n"), m_timeout);
        return true;
    });
    if (!isSent)
        CloseControlConnection();
    return isSent;
}

std::optional<Reply> CFtpSession::ReadReply()
{
    while (IsConnected())
    {
        if (std::optional<Reply> reply = m_replies.Next())
            return reply;
        if (!Reporting([this] { return ReceiveReplyText(); }))
            CloseControlConnection();
    }
    return {};
}

/// False when the server has hung up.
bool CFtpSession::ReceiveReplyText()
{
    if (m_replies.PendingSize() > kMaxReplySize)
        throw std::runtime_error{"The reply has no end."};
    const size_t size = m_control.Receive(m_buffer, m_timeout);
    std::this_thread::sleep_for(kPauseAfterRead);
    m_replies.Add(AsText(std::span{m_buffer}.first(size)));
    return size > 0;
}

} // namespace omvi::ftp
