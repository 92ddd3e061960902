// The waits of 20 to 100 seconds, cut short. That takes the session class; the library has no such switch.

#include "Session/IOSession.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Tests/Support/Waiting.h"

#include <gtest/gtest.h>

namespace omvi::ctl
{
namespace
{

using namespace ethernet;

const ConnectionRecord kDevice{"127.0.0.1", 12837};

TEST(Watchdog, AsksOncePerSilenceAndGivesUpInEverySession)
{
    EthernetDevice device;
    for (int round = 0; round < 2; ++round)
    {
        device.journal.Clear();
        CIOSession session{{.alive = 100ms, .noReply = 2s - milliseconds{CQmNetData::GetNetworkTimeout()}}};
        session.Open(kDevice, Mode::Normal);
        device.journal.WaitFor(kReqAlive, 2);
        EXPECT_EQ(session.Status().GetState(), StatusCode::Ready);

        device.faults.HoldBefore(kAlive);
        device.faults.WaitUntilHeld();
        const size_t asked = device.journal.Count(kReqAlive);
        WaitUntil("the watchdog", [&] { return session.Status().GetErrorCode() == QN3E_E_NO_REPLY; });
        session.Close();
        device.faults.Clear();
        device.WaitUntilDisconnected();
        EXPECT_EQ(device.journal.Count(kReqAlive), asked);
    }
}

TEST(LongWait, ForAGrantEndsInATimeout)
{
    EthernetDevice device;
    device.faults.Ignore(kReqState);
    CIOSession session{{.settle = 0ms, .grant = 200ms}};
    session.Open(kDevice, Mode::Normal);

    EXPECT_EQ(session.StartExam({}), QN3E_E_GENERAL);
    EXPECT_EQ(session.Status().GetState(), StatusCode::Timeout);
    EXPECT_EQ(session.Status().GetErrorCode(), QN3E_E_TIMEOUT);
    EXPECT_EQ(session.StartExam({}), QN3E_E_GENERAL);
    EXPECT_EQ(session.Status().GetError().message, "Not ready");
}

TEST(LongWait, ForAnUpdateAnswerOrACancelEndsInAnError)
{
    using Step = int32_t (CIOSession::*)(CommandDocument&);
    const std::tuple<Function, Step, const char*> cases[] = {
        {kReqUpdateState, &CIOSession::GetSWUpdateState, "Timeout"},
        {kReqUpdateCancel, &CIOSession::SWUpdateCancel, "Cancel not accepted"},
    };
    for (const auto& [unanswered, step, message] : cases)
    {
        EthernetDevice device;
        device.faults.Ignore(unanswered);
        CommandDocument command;
        command.Parse("<COMMAND><SWUPDATE><DeviceData><SWUpdateStart imagesourceid='SuiFile' swupdatemodeid='Auto'/>"
                      "<GetSWUpdateState/><SWUpdateCancel/></DeviceData></SWUPDATE></COMMAND>");
        CIOSession session{{.updateAnswer = 200ms, .updateCancel = 200ms}};
        session.Open(kDevice, Mode::SwUpdate);
        ASSERT_EQ(session.SWUpdateStart(command), QN3E_OK);

        EXPECT_EQ((session.*step)(command), QN3E_E_GENERAL);
        EXPECT_EQ(session.Status().GetError().message, message);
    }
}

} // namespace
} // namespace omvi::ctl
