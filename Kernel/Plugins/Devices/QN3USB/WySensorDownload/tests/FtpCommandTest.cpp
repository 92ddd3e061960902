#include "Ftp/FtpClient.h"
#include "FtpTesting.h"
#include "Tests/Support/DebuggerOutput.h"
#include "Tests/Support/Waiting.h"

namespace omvi::ftp
{
namespace
{

using namespace std::literals;
using testing::HasSubstr;
using update::ScriptedFtpServer;

CFtpLogon LogonTo(uint16_t port, const std::string& host = update::kAddress)
{
    CFtpLogon logon;
    logon.SetHost(host, port, "u", "p", "a");
    return logon;
}

TEST(FtpLogon, GoesThroughEveryKindOfFirewall)
{
    const Commands sequences[] = {
        {"USER u", "PASS p", "ACCT a"},
        {"USER fu", "PASS fp", "SITE far:990", "USER u", "PASS p", "ACCT a"},
        {"USER fu", "PASS fp", "USER u@far:990", "PASS p", "ACCT a"},
        {"OPEN far:990", "USER u", "PASS p", "ACCT a"},
        {"USER fu", "PASS fp", "USER u", "PASS p", "ACCT a"},
        {"USER u@far:990", "PASS p", "ACCT a"},
        {"USER fu@far:990", "PASS fp", "USER u", "PASS p", "ACCT a"},
        {"USER u@far:990 fu", "PASS p", "ACCT a"},
        {"USER u@fu@far:990", "PASS p@fp", "ACCT a"},
    };
    for (int type = 0; Commands expected : sequences)
    {
        const ScriptedFtpServer server{
            {.replies = {{"PASS fp", "230"}, {"PASS", "332"}, {"ACCT", "230"}, {"SITE", "300"}, {"OPEN", "200"}}}};
        CFtpLogon logon = type == 0 ? LogonTo(server.Port(), "localhost") : LogonTo(990, "far");
        logon.firewallType = static_cast<FirewallType>(type++);
        logon.firewallHost = update::kAddress;
        logon.firewallPort = server.Port();
        logon.firewallUser = "fu";
        logon.firewallPassword = "fp";

        EXPECT_TRUE(CFtpSession(kPatience, 2048, true).Logon(logon));
        expected.insert(expected.end(), {"CWD /", "QUIT"});
        EXPECT_EQ(server.Commands(), expected);
    }
}

TEST(FtpLogon, FollowsTheServersReplies)
{
    const struct
    {
        update::FtpScript script;
        bool succeeds;
        Commands commands;
    } cases[] = {
        {{.greeting = "220-Hello\r\n220 there", .replies = {{"USER", "230"}}}, true, {"USER u", "CWD /", "QUIT"}},
        {{.splitsReplies = true}, true, {"USER u", "PASS p", "CWD /", "QUIT"}},
        {{.greeting = "120 Later"}, false, {"QUIT"}},
        {{.replies = {{"PASS", "530"}}}, false, {"USER u", "PASS p", "QUIT"}},
        {{.replies = {{"PASS", "332"}, {"ACCT", "332"}}}, false, {"USER u", "PASS p", "ACCT a", "QUIT"}},
        {{.replies = {{"CWD", "550"}}}, false, {"USER u", "PASS p", "CWD /", "QUIT"}},
    };
    for (const auto& [script, succeeds, commands] : cases)
    {
        const ScriptedFtpServer server{script};
        EXPECT_EQ(CFtpSession(kPatience, 2048, true).Logon(LogonTo(server.Port())), succeeds);
        EXPECT_EQ(server.Commands(), commands);
    }
}

TEST(FtpLogon, GivesUpOnAServerThatIsAbsentOrNeverGreets)
{
    const ScriptedFtpServer silent{{.greeting = ""}};
    const ScriptedFtpServer endless{{.greeting = "220-" + std::string(1 << 20, 'x')}};
    const std::pair<CFtpLogon, std::string> cases[] = {
        {LogonTo(21, "no..where"), "(GetHostByName error 0x"},
        {LogonTo(21), "(Connect error 0x274d)', file: 'FtpClient.cpp', line nr.: '"},
        // Nothing answers at this address, not even with a refusal.
        {LogonTo(21, "192.0.2.1"), "(Connect timeout error"},
        {LogonTo(silent.Port()), "(Receive timeout error"},
        {LogonTo(endless.Port()), "Error in CFtpSession: 'The reply has no end.'"},
    };
    for (const auto& [logon, report] : cases)
    {
        const DebuggerOutput output;
        CFtpSession session{2s, 1 << 16, true};
        EXPECT_FALSE(session.Logon(logon));
        EXPECT_FALSE(session.IsConnected());
        EXPECT_THAT(output.Text(), HasSubstr(report));
    }
}

TEST(FtpCommands, TurnRepliesIntoResults)
{
    const ScriptedFtpServer server{{.replies = {{"SIZE a", "213 512"},
                                                {"SIZE b", "550 No"},
                                                {"REST 1", "350"},
                                                {"REST 2", "200"},
                                                {"PASV", "227 (10,0,0,1,0,200)"}}}};
    CFtpSession session{kPatience, 2048, true};
    ASSERT_TRUE(session.Logon(LogonTo(server.Port())));

    uint64_t size = 0;
    EXPECT_EQ(session.FileSize("a", size), Result::Ok);
    EXPECT_EQ(size, 512u);
    const Result missing = session.FileSize("b", size);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(missing, Result::Error);
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(session.Restart(1), Result::Ok);
    EXPECT_EQ(session.Restart(2), Result::Error);
    EXPECT_EQ(session.Restart(3), Result::Refused);

    PassiveAddress address;
    EXPECT_EQ(session.Passive(address), Result::Ok);
    EXPECT_EQ(address, (PassiveAddress{"10.0.0.1", 200}));

    session.SetType({CTransferType::Local}, 8);
    session.SetType({CTransferType::Ebcdic, CTransferType::CarriageControl});
    EXPECT_THAT(server.Commands(), testing::IsSupersetOf({"TYPE L 8", "TYPE E C"}));

    EXPECT_EQ(session.Quit(), Result::Ok);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(session.Quit(), Result::Error);
}

TEST(FtpCommands, CannotCarryASecondCommand)
{
    const ScriptedFtpServer server{{}};
    CFtpSession session{kPatience, 2048, true};
    ASSERT_TRUE(session.Logon(LogonTo(server.Port())));
    for (const std::string& path : {"a\r\nDELE b"s, "a\nb"s, "a\rb"s, "a\0b"s})
        EXPECT_EQ(session.ChangeDirectory(path), Result::Error);
    EXPECT_EQ(session.Quit(), Result::Ok);
    EXPECT_EQ(server.Commands(), (Commands{"USER u", "PASS p", "CWD /", "QUIT"}));
}

} // namespace
} // namespace omvi::ftp
