#include "Ftp/FtpClient.h"
#include "FtpTesting.h"
#include "Platform/Handle.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <functional>
#include <sstream>

namespace omvi::ftp
{
namespace
{

using namespace std::literals;
using testing::Contains;
using update::DataFault;
using update::RealFtpServer;
using update::ScriptedFtpServer;

constexpr CTransferType kImage{CTransferType::Image};
constexpr char kRemote[] = "pub/a.bin";

/// Calls back with each progress message.
class ProgressWindow
{
public:
    explicit ProgressWindow(std::function<void(size_t)> onProgress) : m_onProgress{std::move(onProgress)}
    {
        SetWindowLongPtrA(Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    }

    HWND Get() const { return m_window.Get(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == 0x464)
            reinterpret_cast<ProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA))->m_onProgress(lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::function<void(size_t)> m_onProgress;
    Owner<HWND, DestroyWindow> m_window{
        CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
};

class FtpTransfer : public testing::Test
{
protected:
    /// Logs on. The server must outlive the session.
    static std::unique_ptr<CFtpSession> Connect(const auto& server, std::chrono::seconds timeout = kPatience,
                                                bool plainFiles = true)
    {
        auto session = std::make_unique<CFtpSession>(timeout, 2048, plainFiles);
        CFtpLogon logon;
        logon.SetHost(update::kAddress, server.Port(), update::kUser, update::kPassword, "");
        EXPECT_TRUE(session->Logon(logon));
        return session;
    }

    bool Download(CFtpSession& session, DataMode mode = DataMode::Active, HWND progress = nullptr) const
    {
        return session.DownloadFile(kRemote, local, kImage, mode, progress);
    }

    bool IsDownloaded() const { return FileExists(local) && ReadWholeFile(local) == content; }

    const Bytes content = SampleFile();
    const update::Files files{{kRemote, content}};
    const std::string local = ScratchFolder() + "a.bin";
};

TEST_F(FtpTransfer, ListsAndDownloadsInBothModes)
{
    const RealFtpServer server{files};
    const auto session = Connect(server);
    session->SetResume(false);

    std::vector<CListingEntry> entries;
    ASSERT_TRUE(session->List("", entries, DataMode::Active));
    EXPECT_TRUE(entries.at(0).mayChangeInto);
    ASSERT_TRUE(session->List("pub", entries, DataMode::Passive));
    EXPECT_FALSE(session->List("missing", entries, DataMode::Active));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.bin");
    EXPECT_EQ(entries[0].size, std::ssize(content));
    std::stringstream names;
    LocalStream target{names};
    EXPECT_TRUE(session->TransferData({TransferKind::NameList, "pub", {}, DataMode::Passive}, target));
    EXPECT_EQ(names.str(), "a.bin\r\n");

    for (const DataMode mode : {DataMode::Active, DataMode::Passive})
    {
        WriteTextFile(local, "stale");
        size_t progress = 0;
        EXPECT_TRUE(Download(*session, mode, ProgressWindow{[&](size_t total) { progress = total; }}.Get()));
        EXPECT_TRUE(IsDownloaded());
        EXPECT_EQ(progress, content.size());
    }

    EXPECT_EQ(CommandsOf(server),
              (Commands{"USER tarnel/qbvfek", "PASS lorpenu58", "CWD /", "PORT", "LIST", "PASV", "LIST pub/", "PORT",
                        "LIST missing/", "PASV", "NLST pub", "SIZE pub/a.bin", "TYPE I", "PORT", "RETR pub/a.bin",
                        "SIZE pub/a.bin", "PASV", "RETR pub/a.bin"}));
}

TEST_F(FtpTransfer, ResumesWhereTheLocalFileEnds)
{
    for (const bool plainFiles : {true, false})
    {
        const RealFtpServer server{files};
        WriteWholeFile(local, std::span{content}.first(500));
        EXPECT_TRUE(Download(*Connect(server, kPatience, plainFiles)));
        EXPECT_TRUE(IsDownloaded());
        EXPECT_THAT(server.Commands(), Contains("REST 500"));
    }
}

TEST_F(FtpTransfer, UploadsFromFilesAndStreams)
{
    const RealFtpServer server;
    const auto session = Connect(server);
    WriteWholeFile(local, content);
    File file = File::Open(local);
    LocalFile head{file};
    std::stringstream stream{"tail"};
    LocalStream tail{stream};

    EXPECT_TRUE(session->TransferData({TransferKind::Store, "up", kImage, DataMode::Active}, head));
    EXPECT_TRUE(session->TransferData({TransferKind::Append, "up", kImage, DataMode::Passive}, tail));
    EXPECT_TRUE(ReadTextFile(server.Root() + "up") == std::string{AsText(content)} + "tail");

    std::stringstream note{"note"};
    LocalStream source{note};
    EXPECT_TRUE(session->TransferData({TransferKind::StoreUnique, "up", kImage, DataMode::Active}, source));
    EXPECT_EQ(FindFiles(server.Root() + "up*").size(), 2u);

    File writeOnly{local + ".new", GENERIC_WRITE, 0, CREATE_ALWAYS};
    LocalFile unreadable{writeOnly};
    EXPECT_FALSE(session->TransferData({TransferKind::Store, "cut", kImage, DataMode::Active}, unreadable));
}

TEST_F(FtpTransfer, IsAbortedFromItsProgressWindowAndTheSessionStaysInStep)
{
    const RealFtpServer server{files};
    const auto session = Connect(server);
    const ProgressWindow window{[&](size_t) { EXPECT_EQ(session->Abort(), Result::Ok); }};
    EXPECT_FALSE(Download(*session, DataMode::Active, window.Get()));
    EXPECT_FALSE(FileExists(local));
    EXPECT_THAT(server.Commands(), Contains("ABOR").Times(1));

    EXPECT_TRUE(Download(*session));
    EXPECT_TRUE(IsDownloaded());
}

TEST_F(FtpTransfer, FailsWithItsLocalFile)
{
    const RealFtpServer server{files};
    for (const bool plainFiles : {true, false})
    {
        const auto session = Connect(server, kPatience, plainFiles);
        EXPECT_FALSE(session->DownloadFile(kRemote, local + "\\no\\folder", kImage, DataMode::Active));

        File readOnly = File::Open(server.Root() + kRemote);
        LocalFile unwritableFile{readOnly};
        std::stringstream inputOnly{std::ios::in};
        LocalStream unwritableStream{inputOnly};
        EXPECT_FALSE(session->TransferData({TransferKind::Retrieve, kRemote, kImage, DataMode::Active},
                                           plainFiles ? static_cast<LocalData&>(unwritableFile) : unwritableStream));
        EXPECT_EQ(session->ChangeDirectory("missing"), Result::Refused);
        EXPECT_EQ(session->ChangeDirectory("pub"), Result::Ok);
    }
}

TEST_F(FtpTransfer, ThatGoesWrongLeavesNoFileAndTheSessionInStep)
{
    for (const DataFault fault :
         {DataFault::NeverConnects, DataFault::Stalls, DataFault::BreaksOff, DataFault::ForeignSender})
    {
        SCOPED_TRACE(static_cast<int>(fault));
        const ScriptedFtpServer server{{.files = files, .fileFault = fault}};
        const auto session = Connect(server, 2s);
        EXPECT_FALSE(Download(*session));
        EXPECT_FALSE(FileExists(local));
        std::vector<CListingEntry> entries;
        EXPECT_TRUE(session->List("pub", entries, DataMode::Active));
    }
}

TEST_F(FtpTransfer, WithoutAFinalReplyEndsTheSession)
{
    const ScriptedFtpServer server{{.files = files, .fileFault = DataFault::FallsSilent}};
    const auto session = Connect(server, 2s);
    EXPECT_FALSE(Download(*session));
    EXPECT_FALSE(session->IsConnected());
}

TEST_F(FtpTransfer, ThroughAStreamKeepsWhatHasArrived)
{
    const ScriptedFtpServer server{{.files = files, .fileFault = DataFault::BreaksOff}};
    EXPECT_FALSE(Download(*Connect(server, kPatience, false)));
    EXPECT_EQ(ReadWholeFile(local).size(), content.size() / 2);
}

TEST_F(FtpTransfer, TakesDataFromTheServerAlone)
{
    const ScriptedFtpServer withStranger{{.files = files, .fileFault = DataFault::ForeignSenderFirst}};
    EXPECT_TRUE(Download(*Connect(withStranger)));
    EXPECT_TRUE(IsDownloaded());

    DeleteFileA(local.c_str());
    const ScriptedFtpServer pointingElsewhere{{.files = files, .passiveAddress = "192.168.15.66"}};
    EXPECT_TRUE(Download(*Connect(pointingElsewhere), DataMode::Passive));
    EXPECT_TRUE(IsDownloaded());
}

} // namespace
} // namespace omvi::ftp
