#include "Drivers/Common/DomHelper.h"
#include "Drivers/Common/FirmwareTransfer.h"
#include "Drivers/Common/ImageDelivery.h"
#include "Drivers/Common/StatusThread.h"
#include "Drivers/Common/tests/SensorClient.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Tests/Support/Waiting.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;
using usbsim::Fault;

TEST(DomHelper, ReadsWhatIsThereAndOutlivesABadText)
{
    CDomHelper document;
    EXPECT_FALSE(document.LoadXML("<a><b></a>"));
    EXPECT_FALSE(document.SetInt("n", 1));
    EXPECT_EQ(document.GetXML(), "");

    ASSERT_TRUE(document.LoadXML("<a><n> 12abc</n><n>5</n><two>2</two><day>2020-02-29</day><word>soon</word></a>"));
    EXPECT_EQ(document.GetInt("n"), 12);
    EXPECT_EQ(document.GetInt("absent"), 0);
    EXPECT_FALSE(document.GetBool("two"));
    EXPECT_EQ(document.GetDate("day"), MakeDate(2020, 2, 29));
    EXPECT_FALSE(document.GetDate("word"));
    EXPECT_FALSE(document.SelectNode("other"));
    EXPECT_EQ(document.GetInt("n"), 0);
}

TEST(DomHelper, DatesAreTypedAndMarkupIsEscaped)
{
    CDomHelper document;
    ASSERT_TRUE(document.LoadXML("<a><text>old</text></a>"));
    EXPECT_TRUE(document.SetText("text", "<&>"));
    EXPECT_TRUE(document.SetDate("day", MakeDate(1850, 12, 31)));
    EXPECT_FALSE(document.SetDate("never", std::nullopt));
    const std::string text = document.GetXML();
    EXPECT_THAT(text, testing::AnyOf(testing::HasSubstr(R"(dt:dt="Date")"), testing::HasSubstr(R"(dt:dt="date")")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("never")));

    ASSERT_TRUE(document.LoadXML(text));
    EXPECT_EQ(document.GetText("text"), "<&>");
    EXPECT_EQ(document.GetDate("day"), MakeDate(1850, 12, 31));
}

TEST(ReadImageBoundary, TurnsAnExceptionIntoErrorInformation)
{
    EXPECT_EQ(ReadImageBoundary("Some.Sensor.1", []() -> HRESULT { throw std::runtime_error{"no memory"}; }),
              DISP_E_EXCEPTION);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.GetAddressOf()), S_OK);
    _bstr_t source, description;
    error->GetSource(source.GetAddress());
    error->GetDescription(description.GetAddress());
    EXPECT_EQ(FromBstr(source), "Some.Sensor.1");
    EXPECT_EQ(FromBstr(description), "CException caught in COmbrikSensor::ReadImage\nDescription: no memory");
}

TEST(FirmwareProgress, StopsAtAHundredWhenAStepOutlastsItsUsualTime)
{
    EXPECT_EQ(EstimateProgress(10, 90, 29s, 30s), 97);
    EXPECT_EQ(EstimateProgress(10, 90, 60s, 30s), 100);
}

TEST(StatusThread, LeavesABlockedThreadWhatItUses)
{
    const auto release = std::make_shared<StopSignal>();
    std::weak_ptr<int> used;
    {
        StatusThread thread{10ms};
        const auto state = std::make_shared<int>();
        used = state;
        thread.Start([state, release](const StopSignal&) { release->Pause(kPatience); });
        EXPECT_FALSE(thread.Stop());
    }
    EXPECT_FALSE(used.expired());
    release->Raise();
    WaitUntil("the thread's end", [&] { return used.expired(); });
}

class Channel : public testing::Test
{
protected:
    struct Transport : UsbChannel
    {
        explicit Transport(const std::string& path)
            : UsbChannel{path, {"\\PIPE_0x02", "\\PIPE_0x00", "\\PIPE_0x01"}, 2s}
        {
        }
    };

    static constexpr USB_COMMAND kReadVersion{4, 8, 0};

    usbsim::OmbrikDevice device;
    Transport channel{device.DevicePath()};
    std::array<std::byte, 4> answer{};
    USB_STATUS status;
};

TEST_F(Channel, TriesToOpenAtEachUseAndRecoversFromFailedReads)
{
    EXPECT_FALSE(channel.Ask(kReadVersion, answer));
    device.Plug();
    for (const Fault fault : {Fault::RefuseRequest, Fault::FailAnswer, Fault::ShortAnswer, Fault::NoAnswer})
    {
        device.Inject(4, 8, fault);
        EXPECT_FALSE(channel.Ask(kReadVersion, answer));
        EXPECT_TRUE(channel.Ask(kReadVersion, answer));
    }
}

TEST_F(Channel, LosesNoStatusToAWaitThatEndsEarlyOrAtOnce)
{
    device.Plug();
    const StopSignal stop;
    stop.Raise();
    EXPECT_EQ(channel.WaitForStatus(status, {10ms}), TransferResult::TimedOut);
    EXPECT_EQ(channel.WaitForStatus(status, {kNoTimeLimit, stop.Event()}), TransferResult::Cancelled);

    device.Report({.mode = 2, .serial = 77});
    EXPECT_EQ(channel.WaitForStatus(status, {kPatience}), TransferResult::Done);
    EXPECT_EQ(status.serial, 77u);

    device.BufferStatus({.mode = 1, .state = 3});
    EXPECT_EQ(channel.WaitForStatus(status, {kPatience}), TransferResult::Done);
    EXPECT_EQ(status.state, 3);
}

TEST_F(Channel, AnEraseThatNeverEndsIsATimeOut)
{
    device.Plug();
    channel.SendCommand({4, 9, usbsim::OmbrikDevice::kEnterLoaderGuard});
    std::optional<Transport> loader;
    WaitUntil("the loader", [&] { return PollLoader(loader.emplace(device.DevicePath())); });

    device.Inject(0x57, 0, Fault::NoAnswer);
    EXPECT_EQ(SendFirmwareImage(*loader, client::FirmwareImage(100), 0s, [](long) {}), TIMEOUT);
}

} // namespace
} // namespace omvi
