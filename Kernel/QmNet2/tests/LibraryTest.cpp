#include "Packets.h"
#include "Peer.h"

#include "CheckApiVersion.h"
#include "Platform/File.h"
#include "Platform/Library.h"
#include "Platform/Module.h"
#include "Platform/Text.h"
#include "QmNetSession.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

#include <future>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(Exception, CarriesTheSystemsTextAndFitsAnyBuffer)
{
    EXPECT_EQ(Thrown([] { ThrowQmNetException("Plain", 0x400104); }), "4194564: Plain");
    EXPECT_THAT(Thrown([] { ThrowQmNetException("Open", 1, ERROR_FILE_NOT_FOUND); }),
                testing::StartsWith("1: Open\nFile not found"));

    char buffer[] = "xxxxxxx";
    CQmNetException{"Message"}.GetErrorMessage(buffer, 5);
    EXPECT_EQ(std::string_view(buffer, 7), std::string_view("Mess\0xx", 7));
}

TEST(Exception, ShowsItsMessageAndReturnsTheButton)
{
    auto button = std::async(std::launch::async, [] { return CQmNetException{"No device"}.ReportError(MB_YESNO); });
    DialogDriver::WaitFor("No device").Answer(IDNO);
    EXPECT_EQ(button.get(), IDNO);
}

TEST(ThreadCaller, HandsAForeignExceptionToTheHandler)
{
    int parameter = 0;
    const auto fail = [](void*) -> uint32_t { throw 42; };
    const Handle thread{CQmNetThreadCaller::Instance(RecordFailure)->BeginThread(fail, &parameter, 100, true)};
    const HANDLE handle = thread.Get();
    ASSERT_EQ(WaitYield(1, &handle, kPatienceMilliseconds, nullptr), WAIT_OBJECT_0);

    const ThreadFailure failure = g_failures.Take();
    EXPECT_EQ(Thrown([&] { throw failure.exception; }), "103: Unknown Error");
    EXPECT_EQ(failure.thread.threadId, 100);
    EXPECT_EQ(failure.thread.parameter, &parameter);
    DWORD result = 0;
    GetExitCodeThread(handle, &result);
    EXPECT_EQ(result, 1u);
}

TEST(WaitYield, DispatchesMessagesWhileItWaits)
{
    static const Handle event{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    const HANDLE handle = event.Get();
    EXPECT_EQ(WaitYield(1, &handle, 10, nullptr), DWORD{WAIT_TIMEOUT});

    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR timer, DWORD) CALLBACK {
        KillTimer(nullptr, timer);
        SetEvent(event.Get());
    });
    EXPECT_EQ(WaitYield(1, &handle, kPatienceMilliseconds, nullptr), WAIT_OBJECT_0);

    PostQuitMessage(0);
    EXPECT_FALSE(yield(nullptr));
    EXPECT_TRUE(yield(nullptr));
}

TEST(CheckApiVersion, TellsMatchMismatchAndErrorAndPutsTheHandlerBack)
{
    FromLines({"SD"}); // sets the version
    Socket listener = Listener();
    const auto check = [&](const Bytes& answer) {
        auto result = std::async(std::launch::async, CheckApiVersion, kLoopback, listener.LocalEndpoint().port);
        std::optional<Socket> device = listener.Accept(kPatience);
        EXPECT_EQ(ReceiveExactly(*device, 20), OnTheWire(TCP_ReqDeviceState, {}));
        device->Send(answer);
        if (answer.empty())
            device.reset();
        return result.get();
    };

    for (const CQmNetThreadCaller::ExceptionHandler handler : {CQmNetThreadCaller::ExceptionHandler{}, RecordFailure})
    {
        CQmNetThreadCaller::m_ExceptionHandlerGl = handler;
        EXPECT_EQ(check(OnTheWire(TCP_DeviceState, Hex("0000"))), CHECK_API_MATCH);
        EXPECT_EQ(check(Hex("2002 072D 07D0 0001 000E 0000 0000 0000 00000000")), CHECK_API_MISMATCH);
        EXPECT_EQ(check({}), CHECK_API_ERROR);
        EXPECT_EQ(CheckApiVersion(kLoopback, 1), CHECK_API_ERROR);
        EXPECT_EQ(CQmNetThreadCaller::GetExceptionHandler(), handler);
    }
    EXPECT_TRUE(g_failures.IsEmpty());
}

TEST(CheckApiVersion, LeavesTheFailureOfAnotherSessionToItsHandler)
{
    FromLines({"SD"}); // sets the version
    CQmNetThreadCaller::m_ExceptionHandlerGl = RecordFailure;
    Socket listener = Listener();
    CQmNetSession other;
    other.Open(kLoopback, listener.LocalEndpoint().port);
    std::optional<Socket> otherDevice = listener.Accept(kPatience);

    auto result = std::async(std::launch::async, CheckApiVersion, kLoopback, listener.LocalEndpoint().port);
    std::optional<Socket> device = listener.Accept(kPatience);
    ReceiveExactly(*device, 20);
    otherDevice.reset();
    EXPECT_EQ(g_failures.Take().thread.parameter, &other);

    device->Send(OnTheWire(TCP_DeviceState, {}));
    EXPECT_EQ(result.get(), CHECK_API_MATCH);
    EXPECT_TRUE(g_failures.IsEmpty());
}

TEST(Log, IsWrittenBesideTheLibraryOnlyWhenSwitchedOn)
{
    const std::string folder = ScratchFolder();
    const auto useACopy = [&] {
        WriteWholeFile(folder + "Copy.dll", ReadWholeFile(ProgramFolder() + "QmNet2.dll"));
        const Library library = Library::LoadFrom(folder + "Copy.dll");
        decltype(CheckApiVersion)* check = nullptr;
        ASSERT_TRUE(library.Bind(check, "CheckApiVersion"));
        check(kLoopback, 1);
    };
    useACopy();
    EXPECT_FALSE(FolderExists(folder + "Logs"));

    WriteTextFile(folder + "QmNet2.ini", "[CONFIG]\nNetLog=1\n");
    useACopy();
    const std::string day = FindFiles(folder + "Logs\\*").at(0).cFileName;
    EXPECT_THAT(day, MatchesRegex(R"(\d\d\d\d_\d\d_\d\d)"));
    const auto line = [](const std::string& level, const std::string& text) {
        return testing::AllOf(MatchesRegex("\\[" + level + R"(\] \d\d\.\d\d\.\d\d\d\d \d\d:\d\d:\d\d - .*)"),
                              testing::EndsWith(" - " + text + "\r"));
    };
    EXPECT_THAT(Split(ReadTextFile(folder + "Logs\\" + day + "\\QmNet2.log"), '\n'),
                ElementsAre(line("Information", "CQmNet2App::InitInstance() started"),
                            line("Information", "CheckApiVersion( '127.0.0.1', 1 ) called"),
                            line("Error", "CheckApiVersion() caught unknown exception. Returning CHECK_API_ERROR!"),
                            line("Information", "CQmNet2App::ExitInstance() module exiting normally"), ""));
}

} // namespace
} // namespace omvi
