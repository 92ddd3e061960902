#pragma once

#include "FtpLogon.h"
#include "ListingParser.h"
#include "LocalData.h"
#include "Reply.h"
#include "TimedSocket.h"

namespace omvi::ftp
{

/// How a single command came out.
enum class Result
{
    Error = -1, ///< Not sent, not answered, or answered in a way that makes no sense.
    Ok = 0,
    Refused = 1,
};

struct CTransferType
{
    enum Type
    {
        Ascii,
        Ebcdic,
        Image,
        Local,
    };

    /// For ASCII and EBCDIC.
    enum TextFormat
    {
        NonPrint,
        TelnetFormatEffectors,
        CarriageControl,
    };

    Type type = Ascii;
    TextFormat format = NonPrint;

    bool operator==(const CTransferType&) const = default;
};

enum class TransferKind
{
    List,
    NameList,
    Retrieve,
    Store,
    StoreUnique,
    Append,
};

/// Active: the server opens the data connection. Passive: the client does.
enum class DataMode
{
    Active,
    Passive,
};

struct Transfer
{
    TransferKind kind;
    std::string path;
    CTransferType type;
    DataMode mode;
    /// Where in the remote file to go on, if the session resumes.
    uint64_t offset = 0;
};

/// A blocking FTP client (RFC 959) for one thread. Failures of the network and of files are told to the debugger and
/// come back as results. Data is exchanged with the address of the control connection's peer and with no other.
class CFtpSession
{
public:
    /// `timeout` limits each wait and `bufferSize` each block. Without `plainFileDownloads` a download goes through a
    /// stream, which sends no progress messages and stays after a failure.
    CFtpSession(std::chrono::milliseconds timeout, size_t bufferSize, bool plainFileDownloads);
    CFtpSession(const CFtpSession&) = delete;
    ~CFtpSession();

    /// Connects, logs on and changes to the root folder.
    bool Logon(const CFtpLogon& logon);
    bool IsConnected() const { return m_control.IsOpen(); }
    Result Quit();

    /// During a transfer, that is from its progress window, this makes it end after the present block.
    Result Abort();
    Result ChangeDirectory(const std::string& path);
    Result SetType(const CTransferType& type, unsigned byteSize = 0);
    Result Restart(uint64_t offset);
    /// A missing file gives `Result::Error` and the last error `ERROR_FILE_NOT_FOUND`.
    Result FileSize(const std::string& path, uint64_t& size);
    Result Passive(PassiveAddress& server);
    Result Port(const Endpoint& listener);

    /// Refuses a text with CR, LF or NUL, which the server would take for more than one command.
    bool SendCommand(const std::string& text);
    std::optional<Reply> ReadReply();

    /// A failure leaves `entries` as they were.
    bool List(const std::string& path, std::vector<CListingEntry>& entries, DataMode mode);
    bool DownloadFile(const std::string& remotePath, const std::string& localPath, const CTransferType& type,
                      DataMode mode, HWND progressWindow = nullptr);
    bool TransferData(const Transfer& transfer, LocalData& local);

    /// Whether a download adds to the local file that is there. At first it does.
    void SetResume(bool resume) { m_resume = resume; }
    /// Whether a plain file stays when its download has failed. At first it does not.
    void SetKeepPartialFiles(bool keep) { m_keepPartialFiles = keep; }

private:
    bool OpenControlConnection(const std::string& host, int port);
    void CloseControlConnection();
    bool RunLogonSequence(const CFtpLogon& logon);
    std::optional<Reply> Ask(const std::string& command);
    bool ReceiveReplyText();

    bool SelectType(const CTransferType& type);
    bool TransferActively(const Transfer& transfer, LocalData& local);
    bool TransferPassively(const Transfer& transfer, LocalData& local);
    template <class OpenDataConnection>
    bool RunTransfer(const Transfer& transfer, LocalData& local, OpenDataConnection open);
    bool StartTransfer(const Transfer& transfer);
    bool MoveData(TransferKind kind, net::CTimedSocket& data, LocalData& local);
    void ReceiveData(net::CTimedSocket& data, LocalData& target);
    void SendData(net::CTimedSocket& data, LocalData& source);
    bool Retrieve(const Transfer& transfer, LocalData& target);
    bool DownloadToPlainFile(Transfer transfer, const std::string& localPath, HWND progressWindow);
    bool DownloadToStream(Transfer transfer, const std::string& localPath);

    const std::chrono::milliseconds m_timeout;
    const bool m_plainFileDownloads;
    Bytes m_buffer;
    net::CTimedSocket m_control;
    ReplyReader m_replies;
    /// A server starts with ASCII non-print.
    CTransferType m_currentType;
    bool m_transferRunning = false;
    bool m_abortRequested = false;
    bool m_resume = true;
    bool m_keepPartialFiles = false;
};

} // namespace omvi::ftp
