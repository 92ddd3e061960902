// Whatever a device does wrong gives its error, leaves no thread behind, and does not spoil the next take.

#include "Practice.h"
#include "QmNetData.h"
#include "Tests/Support/Usage.h"

namespace omvi::control
{
namespace
{

struct BadDevice : Practice
{
    size_t idleThreads = CountThreads();

    void Recover()
    {
        Leave();
        WaitUntil("the session's threads to end", [&] { return CountThreads() <= idleThreads; });
    }

    void ExpectGoodTake()
    {
        Arm();
        EXPECT_EQ(CountThreads(), idleThreads + 4) << "reader, receiver, machine and watchdog";
        ExposeAndFinish();
    }
};

TEST_F(BadDevice, ThatIsSilentTimesOut)
{
    const uint32_t allowance = CQmNetData::m_udwNetworkTimeout.exchange(0);
    device.faults.FallSilent();
    EXPECT_EQ(Connect().Error(), QN3E_E_CONNECT);
    CQmNetData::SetNetworkTimeout(allowance);
    Recover();

    device.faults.Ignore(kReqState);
    const Document answer = AskStatusPort("GetDeviceState");
    EXPECT_EQ(answer.SessionError(), QN3E_E_TIMEOUT);
    EXPECT_EQ(answer.SessionState(), "Not connected");
    EXPECT_EQ(answer.Text("//RESULT/@name"), "(none)");
    Recover();
    ExpectGoodTake();
}

TEST_F(BadDevice, ThatCannotBeConnectedShowsWhyInTheNextStatus)
{
    EXPECT_EQ(Send("<CONNECT><ADDRESS>127.0.0.1</ADDRESS><PORT>1</PORT></CONNECT>").Error(), QN3E_E_CONNECT);
    EXPECT_EQ(Status().Error(), 0x21006B);
    EXPECT_EQ(AskStatusPort("GetDeviceState", "no address").Error(), QN3E_E_CONNECT);
    Recover();

    device.faults.Refuse(kReqServiceStart);
    EXPECT_EQ(Connect("SERVICE").Error(), QN3E_E_CONNECT);
    EXPECT_EQ(Status().Error(), QN3E_E_SERVICE_MODE);
    Recover();

    device.faults.CutLinkIn(kApiVersion);
    EXPECT_EQ(Connect().Error(), QN3E_E_CONNECT);
    EXPECT_EQ(Status().Error(), 0x210068);
    Recover();
    ExpectGoodTake();
}

TEST_F(BadDevice, FailsTheRequestForATakeWithItsError)
{
    const auto set = [&](Function function, const char* item, uint32_t value) {
        device.faults.Tamper(function, [=](Packet& packet) { packet.Set(item, value); });
    };
    const std::pair<std::function<void()>, int32_t> faults[] = {
        {[&] { set(kState, "State", 4); }, QN3E_E_DEVICE_NOT_READY},
        {[&] { device.faults.Garble(kCalibTable); }, 0x210065},
        {[&] { set(kCalibData, "NoOfDataWords", 0xFFFFFFFF); }, QN3E_E_CALIB_DATA},
        {[&] { device.faults.Drop(kCalibData, 1); }, QN3E_E_CALIB_DATA},
        {[&] { device.faults.Garble(kDisplayFormat); }, 0x210065},
        {[&] { device.faults.Refuse(kReqImage); }, QN3E_E_IMAGE_DENIED},
    };
    for (const auto& [cause, error] : faults)
    {
        cause();
        Connect();
        EXPECT_EQ(StartExam(folder).SessionError(), error);
        Recover();
        host::ClearHostFolders();
        CreateFolders(host::kComponentFolder);
    }

    Connect();
    EXPECT_EQ(StartExam(folder, {.lastName = std::string(65, 'x')}).SessionError(), 0x21006E);
    Recover();
    ExpectGoodTake();
}

TEST_F(BadDevice, EndsTheWaitForTheXrayWithItsError)
{
    const std::tuple<std::function<void()>, int32_t, const char*> faults[] = {
        {[&] { device.RequestBreak(3, 1); }, QN3E_E_CHILLOUT, "finished"},
        {[&] { device.RequestBreak(5, 1); }, QN3E_E_EXPOSURE_DENIED, "finished"},
        {[&] { device.ReportApiError(2, "Binning"); }, QN3E_E_GENERAL, "finished"},
        {[&] { device.Send(Packet{kImageBegin}.AddWord("SessionID", 0)); }, 0x210067, "Error"},
    };
    for (const auto& [cause, error, state] : faults)
    {
        Arm();
        cause();
        EXPECT_EQ(WaitForError(), error);
        EXPECT_EQ(Status().SessionState(), state);
        Recover();
    }
    ExpectGoodTake();
}

TEST_F(BadDevice, CanSendStrayPacketsWithoutHarm)
{
    Arm();
    for (const uint16_t function :
         {0x7777, +kHostBreak, +kState, +kProgress, +kImageBlock, +kReqUpdateBlock, +kCalibData})
        device.Send(Packet{function});
    device.ReportApiError(1);
    ExposeAndFinish();
}

} // namespace
} // namespace omvi::control
