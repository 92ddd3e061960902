#include "Tests/Support/Waiting.h"
#include "tests/QuellarFixture.h"

#include <future>

namespace omvi::client
{
namespace
{

using namespace testing;
using Acquisition = QuellarFixture;

TEST_F(Acquisition, InitialisesAndStopsWithTheSensorsDialogue)
{
    EXPECT_THAT(device.TakeControlCalls(), ElementsAre(Field(&usbsim::ControlCall::code, 0x80002050)));
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    EXPECT_EQ(ReadImage(sensor).outcome, HRESULT(0x80040202));
    EditDocument(sensor, ACQUISITION_INFO, {{"binned_mode", "225"}});
    device.TakeRequests();

    EXPECT_EQ(Initialize(sensor), 1);
    WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
    EXPECT_EQ(Serial(), "05000123");
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(device.TakeRequests(), (Requests{{5, 0x4000, 514},
                                               {4, 8, 0},
                                               {4, 5, 0},
                                               {4, 5, 178},
                                               {1, 0, 0},
                                               {1, 6, 0},
                                               {4, 6, 6},
                                               {4, 7, 1},
                                               {4, 3, 0}}));

    EXPECT_EQ(sensor->Uninitialize(), S_OK);
    EXPECT_EQ(device.TakeRequests(), (Requests{{7, 6, 0}, {7, 0, 0}}));
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);

    Start(sensor);
    ExpectATake();
    sensor.Reset();
    EXPECT_FALSE(device.IsArmed());
}

TEST_F(Acquisition, IsNotArmedAfterAFailedInitialisation)
{
    for (const auto& [request, value] : {std::pair{5, 0x4000}, {4, 8}, {4, 5}, {1, 0}, {1, 6}, {4, 6}, {4, 7}, {4, 3}})
    {
        device.Inject(request, value, Fault::RefuseRequest);
        EXPECT_EQ(Initialize(sensor), 0) << request << '/' << value;
        EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
        EXPECT_FALSE(device.IsArmed());
    }
    device.ReplaceAnswer(4, 8, Bytes(4));
    EXPECT_EQ(Initialize(sensor), 0) << "the version word says that it is not ready";
    device.ReplaceAnswer(4, 5, ToBytes(AsBytes(std::array<uint16_t, 3>{66, 40, 2})));
    EXPECT_EQ(Initialize(sensor), 0) << "a section is too small";
    EXPECT_EQ(Initialize(sensor), 1);
}

TEST_F(Acquisition, GivesTheImageStatusOfEachRecordAndAnEventForANewModeOrError)
{
    Start(sensor);
    device.WaitForPendingStatusWait();
    const EventLog events{sensor.Get(), DIID__IOmbrikSensorEvents, 1};
    const std::pair<usbsim::Status, long> cases[] = {
        {{1, 0}, 6}, {{2, 0}, 6}, {{3, 0}, 7}, {{4, 0}, 5},    {{4, 2}, 6},
        {{4, 3}, 5}, {{5, 0}, 6}, {{5, 3}, 5}, {{5, 3, 1}, 1}, {{6, 3}, 1},
    };
    for (const auto& [record, status] : cases)
    {
        device.Report(record);
        device.WaitForPendingStatusWait();
        EXPECT_EQ(ImageStatusOf(sensor), status) << int{record.mode} << '/' << int{record.state};
    }
    EXPECT_THAT(events.Values(), ElementsAre(6, 6, 7, 5, 6, 1, 1));
}

TEST_F(Acquisition, LosesNoRecordThatIsThereBeforeTheWait)
{
    const EventLog events{sensor.Get(), DIID__IOmbrikSensorEvents, 1};
    device.BufferStatus({2, 0, 0, 1});
    Start(sensor);
    ExpectATake();
    EXPECT_EQ(events.Values().at(0), OMBRIK_NOT_READY);
}

TEST_F(Acquisition, FollowsTheSensorsBinningAndGivesEachOutputForm)
{
    const struct
    {
        const char* mapping;
        VARTYPE type;
        long result;
        uint16_t pixel;
    } cases[] = {{"0", VT_I1, 0, 0x80}, {"1", VT_I1, 32, 180}, {"-1", VT_I2, 0, 0x8000}};

    ASSERT_EQ(Initialize(sensor), 1);
    for (const auto& test : cases)
    {
        EditDocument(
            sensor, ACQUISITION_INFO,
            {{"calibrate_gain", "0"}, {"calibrate_blemish", "0"}, {"dark_subtract", "0"}, {"mapping", test.mapping}});
        device.Expose(phantom::Flat(36, 20, 2048));
        const Image reading = ReadImage(sensor);
        EXPECT_EQ(std::tie(reading.outcome, reading.result, reading.type), std::tuple(S_OK, test.result, test.type));
        EXPECT_EQ(reading.frame, phantom::Flat(36, 20, test.pixel));
    }
}

TEST_F(Acquisition, ReportsAShortFrameAndTakesTheNext)
{
    Start(sensor);
    device.WaitUntilArmed();
    device.InjectIntoNextAnswer(Fault::ShortAnswer);
    device.ExposePhantom();
    const Image reading = ReadImage(sensor);
    EXPECT_EQ(std::tie(reading.outcome, reading.result, reading.type),
              std::tuple(HRESULT(0x80040200), HRESULT(0x80040200), VT_EMPTY));
    WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
    ExpectATake();
}

TEST_F(Acquisition, SurvivesUnpluggingDuringTheRead)
{
    Start(sensor);
    device.WaitUntilArmed();
    device.InjectIntoNextAnswer(Fault::NoAnswer);
    device.ExposePhantom();
    const auto unplugging = std::async(std::launch::async, [&] {
        device.WaitForPendingRead();
        device.Unplug();
    });

    EXPECT_EQ(ReadImage(sensor).outcome, HRESULT(0x80040200));
    WaitForImageStatus(sensor, OMBRIK_NO_SENSOR);
    EXPECT_EQ(As<IOmbrikCustom>()->DisconnectDevice(), S_OK);
    EXPECT_EQ(ReadImage(sensor).outcome, E_FAIL);
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(Serial(), "");
    EXPECT_EQ(Initialize(sensor), 0);
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    EXPECT_EQ(ReadDocument(sensor, SENSOR_INFO), "");
    EXPECT_EQ(ReadDocument(sensor, DEVICE_INFO), "<OmbrikDeviceInfoError/>");
    EXPECT_EQ(WriteDocument(sensor, SENSOR_INFO, "<OmbrikSensorInfo/>"), S_FALSE);
}

TEST_F(Acquisition, ReportsAnImpossibleSizeWithErrorInformation)
{
    Start(sensor);
    device.WriteFlash(QuellarFlash::kConfigurationAt + 63, Bytes(4, std::byte{0xFF}));
    ReadDocument(sensor, SENSOR_INFO);
    device.ExposePhantom();

    EXPECT_EQ(ReadImage(sensor).outcome, DISP_E_EXCEPTION);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.GetAddressOf()), S_OK);
    _bstr_t source;
    error->GetSource(source.GetAddress());
    EXPECT_EQ(FromBstr(source), "QuellarSensorUSB.QuellarSensor.1");
}

TEST_F(Acquisition, TriesAgainWithADeviceThatDidNotOpen)
{
    device.Unplug();
    EXPECT_EQ(As<IOmbrikCustom>()->ConnectToDevicePath(ToBstr(device.DevicePath())), S_OK);
    EXPECT_EQ(Initialize(sensor), 0);
    EXPECT_FALSE(IsConnected());

    device.Plug();
    EXPECT_EQ(Serial(), "05000123");
    EXPECT_EQ(device.TakeRequests(), (Requests{{5, 3, 16}, {4, 5, 0}, {4, 5, 178}}));
    Start(sensor);
    ExpectATake();
}

TEST_F(Acquisition, OutlivesASinkThatBlocksTheStatusThread)
{
    Start(sensor);
    device.WaitForPendingStatusWait();
    std::promise<void> release;
    const auto released = std::make_shared<std::future<void>>(release.get_future());
    {
        const EventLog blocking{sensor.Get(), DIID__IOmbrikSensorEvents, 1, [released](long) { released->wait(); }};
        device.Report({0});
        blocking.WaitForCount(1);
    }

    sensor.Reset();
    release.set_value();

    WaitUntil("the sink's release", [&] { return released.use_count() == 1; });
    EXPECT_FALSE(device.IsArmed());
}

} // namespace
} // namespace omvi::client
