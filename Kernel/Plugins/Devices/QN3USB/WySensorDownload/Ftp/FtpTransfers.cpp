// The data connections of CFtpSession: listings, downloads and uploads.

#include "FtpClient.h"

#include "ErrorReport.h"

#include <fstream>
#include <map>
#include <sstream>

namespace omvi::ftp
{
namespace
{

struct KindTraits
{
    std::string command;
    bool sends;
    /// It concerns one file of a known name, so it can go on at an offset.
    bool resumes;
    bool needsPath;
};

const KindTraits& TraitsOf(TransferKind kind)
{
    static const std::map<TransferKind, KindTraits> kTraits = {
        {TransferKind::List, {.command = "LIST", .sends = false, .resumes = false, .needsPath = false}},
        {TransferKind::NameList, {.command = "NLST", .sends = false, .resumes = false, .needsPath = false}},
        {TransferKind::Retrieve, {.command = "RETR", .sends = false, .resumes = true, .needsPath = true}},
        {TransferKind::Store, {.command = "STOR", .sends = true, .resumes = true, .needsPath = true}},
        {TransferKind::StoreUnique, {.command = "STOU", .sends = true, .resumes = false, .needsPath = true}},
        {TransferKind::Append, {.command = "APPE", .sends = true, .resumes = true, .needsPath = true}},
    };
    return kTraits.at(kind);
}

bool IsOfClass(const std::optional<Reply>& reply, ReplyClass replyClass)
{
    return reply && reply->replyClass == replyClass;
}

} // namespace

bool CFtpSession::List(const std::string& path, std::vector<CListingEntry>& entries, DataMode mode)
{
    std::stringstream listing;
    LocalStream target{listing};
    const std::string folder = path.empty() || path.ends_with('/') ? path : path + "/";
    if (!TransferData({TransferKind::List, folder, {CTransferType::Ascii}, mode}, target))
        return false;
    entries = CListingParser{}.ParseListing(listing.view());
    return true;
}

bool CFtpSession::DownloadFile(const std::string& remotePath, const std::string& localPath, const CTransferType& type,
                               DataMode mode, HWND progressWindow)
{
    const Transfer transfer{TransferKind::Retrieve, remotePath, type, mode};
    return Reporting([&] {
        return m_plainFileDownloads ? DownloadToPlainFile(transfer, localPath, progressWindow)
                                    : DownloadToStream(transfer, localPath);
    });
}

bool CFtpSession::DownloadToPlainFile(Transfer transfer, const std::string& localPath, HWND progressWindow)
{
    const DWORD creation = m_resume ? OPEN_ALWAYS : CREATE_ALWAYS;
    // The step owns the file, so that it is closed by the time it is deleted.
    const bool isComplete = Reporting([&, file = File{localPath, GENERIC_WRITE, FILE_SHARE_READ, creation}]() mutable {
        transfer.offset = file.Size();
        file.Seek(transfer.offset);
        LocalFile target{file, progressWindow};
        const bool isRetrieved = Retrieve(transfer, target);
        file.Close();
        return isRetrieved;
    });
    if (!isComplete && !m_keepPartialFiles)
        DeleteFileA(localPath.c_str());
    return isComplete;
}

bool CFtpSession::DownloadToStream(Transfer transfer, const std::string& localPath)
{
    using std::ios;
    std::fstream file{localPath, ios::out | ios::binary | (m_resume ? ios::app | ios::ate : ios::trunc)};
    if (!file)
        ThrowLastError("Cannot open", localPath);
    transfer.offset = file.tellp();
    LocalStream target{file};
    const bool isRetrieved = Retrieve(transfer, target);
    file.close();
    return isRetrieved && file.good();
}

bool CFtpSession::Retrieve(const Transfer& transfer, LocalData& target)
{
    // The answer decides nothing: servers need not know the command, and some refuse it before TYPE I.
    uint64_t size = 0;
    FileSize(transfer.path, size);
    return TransferData(transfer, target);
}

bool CFtpSession::TransferData(const Transfer& transfer, LocalData& local)
{
    if (m_transferRunning || !IsConnected() || !SelectType(transfer.type))
        return false;
    return Reporting([&] {
        return transfer.mode == DataMode::Active ? TransferActively(transfer, local)
                                                 : TransferPassively(transfer, local);
    });
}

bool CFtpSession::SelectType(const CTransferType& type)
{
    if (type != m_currentType && SetType(type) != Result::Ok)
        return false;
    m_currentType = type;
    return true;
}

bool CFtpSession::TransferActively(const Transfer& transfer, LocalData& local)
{
    net::CTimedSocket listener;
    listener.Create();
    listener.Bind({kAnyAddress, 0});
    listener.Listen();
    if (Port({m_control.GetSockName().address, listener.GetSockName().port}) != Result::Ok)
        return false;
    return RunTransfer(transfer, local, [&](const std::string& serverAddress) {
        return std::exchange(listener, {}).Accept(serverAddress, m_timeout);
    });
}

bool CFtpSession::TransferPassively(const Transfer& transfer, LocalData& local)
{
    PassiveAddress offered;
    if (Passive(offered) != Result::Ok)
        return false;
    return RunTransfer(transfer, local, [&](const std::string& serverAddress) {
        net::CTimedSocket data;
        data.Create();
        data.Connect({serverAddress, offered.port}, m_timeout);
        return data;
    });
}

template <class OpenDataConnection>
bool CFtpSession::RunTransfer(const Transfer& transfer, LocalData& local, OpenDataConnection open)
{
    const std::string serverAddress = m_control.GetPeerName().address;
    if (!StartTransfer(transfer))
        return false;
    const bool isMoved = Reporting([&] {
        net::CTimedSocket data = open(serverAddress);
        return MoveData(transfer.kind, data, local);
    });
    // The final reply is read after a failure too: it would be taken for the answer to the next command.
    return IsOfClass(ReadReply(), ReplyClass::Completed) && isMoved;
}

bool CFtpSession::StartTransfer(const Transfer& transfer)
{
    const KindTraits& kind = TraitsOf(transfer.kind);
    if (m_resume && kind.resumes && transfer.offset != 0 && Restart(transfer.offset) != Result::Ok)
        return false;
    const bool hasPath = kind.needsPath || !transfer.path.empty();
    return IsOfClass(Ask(hasPath ? kind.command + " " + transfer.path : kind.command), ReplyClass::Preliminary);
}

/// False when the transfer was aborted.
bool CFtpSession::MoveData(TransferKind kind, net::CTimedSocket& data, LocalData& local)
{
    {
        m_abortRequested = false;
        m_transferRunning = true;
        const ScopeExit ended{[this] { m_transferRunning = false; }};
        if (TraitsOf(kind).sends)
            SendData(data, local);
        else
            ReceiveData(data, local);
    }
    if (!m_abortRequested)
        return true;
    Abort();
    return false;
}

void CFtpSession::ReceiveData(net::CTimedSocket& data, LocalData& target)
{
    while (!m_abortRequested)
    {
        const size_t size = data.Receive(m_buffer, m_timeout);
        if (size == 0)
            return;
        target.Write(std::span{m_buffer}.first(size));
    }
}

void CFtpSession::SendData(net::CTimedSocket& data, LocalData& source)
{
    for (size_t size = source.Read(m_buffer); size != 0 && !m_abortRequested; size = source.Read(m_buffer))
        data.Write(std::span{m_buffer}.first(size), m_timeout);
}

} // namespace omvi::ftp
