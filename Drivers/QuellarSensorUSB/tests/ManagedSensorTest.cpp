// Second-generation sensors as the device manager hands them out.

#include "tests/QuellarFixture.h"

namespace omvi::client
{
namespace
{

using namespace testing;

TEST(ManagedSensor, ComesTakesTwoFullSizeImagesAndGoes)
{
    const phantom::Sensor model = phantom::MakeSensor();
    Manager manager;
    QuellarDevice device{model};
    // A sensor that states no size has the full one.
    device.WriteFlash(QuellarFlash::kIdentityAt + 38, Bytes(4));

    const Sensor sensor = manager.Plug(device);
    Start(sensor);
    for (const phantom::Frame& frame : {phantom::Expose(model), phantom::Flat(model.width, model.height, 4095)})
    {
        device.Expose(frame);
        WaitForImageStatus(sensor, OMBRIK_IMAGE_AVAILABLE);
        const Image image = ReadImage(sensor);
        EXPECT_EQ(std::tie(image.outcome, image.result, image.type), std::tuple(S_OK, 8 | 16, VT_I2));
        EXPECT_TRUE(image.frame == frame);
        WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
    }

    EXPECT_EQ(manager.Unplug(device).Get(), sensor.Get());
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
}

TEST(ManagedSensor, KeepsItsEventsAndImagesApartFromAnother)
{
    const phantom::Sensor firstModel = phantom::MakeSensor(72, 40);
    const phantom::Sensor secondModel = phantom::MakeSensor(40, 24, "04000777");
    Manager manager;
    QuellarDevice firstDevice{firstModel, 1};
    QuellarDevice secondDevice{secondModel, 2};
    const Sensor first = manager.Plug(firstDevice);
    const Sensor second = manager.Plug(secondDevice);
    const EventLog firstEvents{first.Get(), DIID__IOmbrikSensorEvents, 1};
    const EventLog secondEvents{second.Get(), DIID__IOmbrikSensorEvents, 1};
    Start(first);
    Start(second);

    firstDevice.ExposePhantom();
    secondDevice.ExposePhantom();

    for (const EventLog* events : {&firstEvents, &secondEvents})
    {
        events->WaitForCount(2);
        EXPECT_THAT(events->Values(), ElementsAre(OMBRIK_TRIGGERING, OMBRIK_IMAGE_AVAILABLE));
    }
    EXPECT_EQ(ReadImage(second).frame, phantom::Expose(secondModel));
    EXPECT_EQ(ReadImage(first).frame, phantom::Expose(firstModel));
}

TEST(ManagedSensor, LeavesNoThreadOrHandleAfterTwentyRounds)
{
    Manager manager;
    QuellarDevice device{phantom::MakeSensor(32, 20)};
    const auto round = [&] {
        Start(manager.Plug(device));
        manager.Unplug(device);
    };
    round();
    const auto [threads, handles] = CountThreadsAndHandles();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_THAT(CountThreadsAndHandles(), Pair(Le(threads), Le(handles + kLateHandles)));
}

} // namespace
} // namespace omvi::client
