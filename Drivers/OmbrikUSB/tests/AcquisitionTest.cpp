#include "Drivers/OmbrikUSB/tests/OmbrikFixture.h"
#include "Simulators/Phantom/Sensor.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"

#include <future>

namespace omvi::client
{
namespace
{

using testing::ElementsAre;

constexpr DISPID kOnStatusChanged = 1;
constexpr auto kReadFailed = static_cast<HRESULT>(0x80040200);
constexpr auto kNoImage = static_cast<HRESULT>(0x80040201);
constexpr auto kNotArmed = static_cast<HRESULT>(0x80040202);
constexpr auto kNotCalibrated = static_cast<HRESULT>(0x80040203);

class Acquisition : public OmbrikFixture
{
protected:
    static phantom::Frame Xray(const char* serial = "02000123", int width = kWidth, int height = kHeight)
    {
        return phantom::Expose(phantom::MakeSensor(width, height, serial));
    }

    EventLog statuses{sensor.Get(), DIID__IOmbrikSensorEvents, kOnStatusChanged};
};

TEST_F(Acquisition, TwoExposuresComeBackPixelExactBetweenArrivalAndRemoval)
{
    using usbbus::Pipe;
    EXPECT_THAT(
        device.TakeControlCalls(),
        ElementsAre(usbsim::ControlCall{Pipe::BulkIn, 0x8000201C, ToBytes(AsBytes(std::array<uint16_t, 1>{30}))},
                    usbsim::ControlCall{Pipe::Interrupt, 0x80002050, ToBytes(AsBytes(std::array{4096}))}));
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    Arm();
    AskForRawImages(sensor);
    EXPECT_THAT(device.TakeRequests(),
                ElementsAre(Request{4, 8, 0}, Request{4, 5, 0}, Request{1, 0, 0}, Request{4, 6, 14}, Request{4, 7, 1}));

    for (const phantom::Frame& frame : {Xray(), Xray("02000999")})
    {
        device.Expose(frame);
        WaitForImageStatus(sensor, OMBRIK_IMAGE_AVAILABLE);
        _variant_t array;
        EXPECT_EQ(Dispatch{sensor.Get()}.Call<long>(102, ByRef{array}), 8 + 16);
        EXPECT_EQ(array.vt, VT_ARRAY | VT_I2);
        EXPECT_TRUE(FrameOf(array) == frame);
        WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
        EXPECT_THAT(device.TakeRequests(), ElementsAre(Request{4, 6, 14}, Request{4, 7, 1}, Request{1, 0, 0}));
    }

    EXPECT_EQ(manager.Unplug(device).Get(), sensor.Get());
    EXPECT_THAT(statuses.Values(), ElementsAre(7, 5, 1, 7, 5, 1, 7));
}

TEST_F(Acquisition, TheSettingsChooseTheFormOfThePixels)
{
    const struct
    {
        const char* twelveBits;
        const char* mapping;
        VARTYPE type;
        uint16_t pixel;
        long flags;
    } cases[] = {
        {"0", "0", VT_I1, 0x80, 0},
        {"0", "1", VT_I1, 180, 32},
        {"1", "1", VT_I2, 0x800, 16},
        {"0", "-1", VT_I2, 0x8000, 0},
    };
    Arm();
    AskForRawImages(sensor);
    for (const auto& [twelveBits, mapping, type, pixel, flags] : cases)
    {
        EditDocument(sensor, ACQUISITION_INFO,
                     {{"acquire_12_bits", twelveBits}, {"mapping", mapping}, {"dark_subtract", "0"}});
        const Image image = Take(phantom::Flat(kWidth, kHeight, 0x800));
        EXPECT_EQ(std::tuple(image.outcome, image.result, image.type), std::tuple(S_OK, flags, type)) << mapping;
        EXPECT_TRUE(image.frame == phantom::Flat(kWidth, kHeight, pixel)) << mapping;
    }
}

TEST_F(Acquisition, AMissingCalibrationIsReportedWithTheUncorrectedImage)
{
    Arm();
    const Image image = Take(phantom::Flat(kWidth, kHeight, 0x800));
    EXPECT_EQ(image.outcome, kNotCalibrated);
    EXPECT_EQ(image.result, 8);
    EXPECT_TRUE(image.frame == phantom::Flat(kWidth, kHeight, 0x80));

    device.Expose(phantom::Flat(kWidth, kHeight, 0x400));
    _variant_t array;
    EXPECT_THROW(Dispatch{sensor.Get()}.Call<long>(102, ByRef{array}), ComError);
    EXPECT_TRUE(FrameOf(array) == phantom::Flat(kWidth, kHeight, 0x40));
}

TEST_F(Acquisition, TwoSensorsKeepTheirOwnEventsAndImages)
{
    OmbrikDevice otherDevice{{.port = 2, .serial = 3000456, .width = 0, .height = 0}};
    const Sensor other = manager.Plug(otherDevice);
    const EventLog otherStatuses{other.Get(), DIID__IOmbrikSensorEvents, kOnStatusChanged};
    AskForRawImages(sensor);
    AskForRawImages(other);
    Arm();
    ASSERT_EQ(Initialize(other), 1);

    const phantom::Frame ofDefaultSize = Xray("03000456", 900, 641);
    device.Expose(Xray());
    otherDevice.Expose(ofDefaultSize);
    EXPECT_TRUE(ReadImage(other).frame == ofDefaultSize);
    otherStatuses.WaitForCount(4);
    statuses.WaitForCount(2);
    EXPECT_THAT(otherStatuses.Values(), ElementsAre(7, 5, 1, 7));
    EXPECT_THAT(statuses.Values(), ElementsAre(7, 5));
    EXPECT_TRUE(ReadImage(sensor).frame == Xray());
    EXPECT_EQ(Dispatch{other.Get()}.Get<std::string>(110), "03000456");
}

TEST_F(Acquisition, ModeAndErrorDecideTheStatusAndOnlyTheyFireEvents)
{
    Arm();
    const usbsim::Status reports[] = {{1, 0, 0}, {1, 3, 0}, {3, 0, 0}, {4, 0, 0}, {4, 0, 1}, {9, 0, 0}};
    for (const usbsim::Status& report : reports)
        device.Report(report);
    statuses.WaitForCount(6);
    EXPECT_THAT(statuses.Values(), ElementsAre(7, 6, 5, 5, 1, 1));
}

TEST_F(Acquisition, ReadingFailsWithoutArmingAndWithoutAnExposure)
{
    Image image = ReadImage(sensor);
    EXPECT_EQ(std::pair(image.outcome, image.result), std::pair(kNotArmed, kNotArmed));
    Arm();
    image = ReadImage(sensor);
    EXPECT_EQ(std::tuple(image.outcome, image.result, image.type), std::tuple(kNoImage, kNoImage, VT_EMPTY));
}

TEST_F(Acquisition, UnpluggingDuringAReadGivesAnErrorAndAnObjectWithoutDevice)
{
    Arm();
    device.InjectIntoNextAnswer(Fault::NoAnswer);
    device.Expose(Xray());
    const auto unplugging = std::async(std::launch::async, [&] {
        device.WaitForPendingRead();
        device.Unplug();
    });
    EXPECT_EQ(ReadImage(sensor).outcome, kReadFailed);
    unplugging.wait();
    manager.Unplug(device);

    const Dispatch lateBound{sensor.Get()};
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    EXPECT_EQ(ReadImage(sensor).outcome, E_FAIL);
    EXPECT_EQ(Initialize(sensor), 0);
    EXPECT_FALSE(lateBound.Call<bool>(107));
    EXPECT_EQ(lateBound.Get<std::string>(110), "00000000");
    EXPECT_EQ(ReadDocument(sensor, SENSOR_INFO), "");
    EXPECT_EQ(ReadDocument(sensor, DEVICE_INFO), "<OmbrikDeviceInfoError/>");
    EXPECT_EQ(lateBound.Call<Dispatch>(109).Call<long>(1003, ""), DEV_IO_FAIL);
}

TEST_F(Acquisition, InitializeSucceedsOnlyWhenItArmsTheSensor)
{
    device.Inject(4, 5, Fault::FailAnswer);
    EXPECT_EQ(Initialize(sensor), 0);
    device.Inject(1, 0, Fault::RefuseRequest);
    EXPECT_EQ(Initialize(sensor), 0);
    EXPECT_EQ(ReadImage(sensor).outcome, kNotArmed);

    Arm();
    long result = -1;
    EXPECT_EQ(sensor->Initialize(&result), S_FALSE);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sensor->Initialize(nullptr), E_POINTER);
}

TEST_F(Acquisition, UninitializeLeavesTheSensorIdleAndCanBeUndone)
{
    for (int round = 0; round < 10; ++round)
    {
        Arm();
        device.WaitForPendingStatusWait();
        device.TakeRequests();
        EXPECT_EQ(sensor->Uninitialize(), S_OK);
        EXPECT_THAT(device.TakeRequests(), ElementsAre(Request{7, 0, 0}, Request{5, 3, 16}));
        EXPECT_FALSE(device.IsArmed());
    }
}

TEST_F(Acquisition, AFailedStopLeavesTheSensorAtWork)
{
    Arm();
    AskForRawImages(sensor);
    device.Inject(5, 3, Fault::FailAnswer);
    EXPECT_EQ(sensor->Uninitialize(), S_OK);
    EXPECT_TRUE(Take(Xray()).frame == Xray());
}

TEST_F(Acquisition, ASensorThatIsGivenUpIsNotArmedAgainAfterAFailedStop)
{
    Arm();
    device.WaitForPendingStatusWait();
    device.TakeRequests();
    device.Inject(5, 3, Fault::NoAnswer);
    Query<IOmbrikCustom>(sensor.Get())->DisconnectDevice();
    EXPECT_THAT(device.TakeRequests(), ElementsAre(Request{7, 0, 0}, Request{5, 3, 16}));
}

TEST_F(Acquisition, ASinkThatBlocksTheStatusThreadIsReportedAndSurvived)
{
    const auto released = std::make_shared<std::promise<void>>();
    {
        const EventLog blocking{sensor.Get(), DIID__IOmbrikSensorEvents, kOnStatusChanged,
                                [released, release = released->get_future().share()](long) { release.wait(); }};
        Arm();
        blocking.WaitForCount(1);
    }
    const auto user = std::async(std::launch::async, [] {
        const DialogDriver box = DialogDriver::WaitFor("Cannot stop status thread");
        EXPECT_EQ(box.Caption(), "Ombrik");
        box.Screenshot("CannotStopStatusThread");
        box.Close();
    });
    manager.Unplug(device);
    released->set_value();
    WaitUntil("the status thread's end", [&] { return released.use_count() == 1; });
}

} // namespace
} // namespace omvi::client
