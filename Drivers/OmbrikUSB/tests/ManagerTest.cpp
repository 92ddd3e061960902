#include "Drivers/Common/tests/SensorClient.h"
#include "Platform/Library.h"
#include "Platform/RegistryKey.h"
#include "Platform/Text.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Tests/Support/Waiting.h"

#include <dbt.h>
#include <olectl.h>

#include <gmock/gmock.h>

namespace omvi::client
{
namespace
{

using usbsim::OmbrikDevice;

constexpr DISPID kGetDevice = 1003;
constexpr DISPID kEnableDevice = 1004;
constexpr DISPID kIsDeviceEnabled = 1005;
constexpr char kOmbrik[] = "vid_0e94&pid_000b";

SCODE Enable(const Manager& manager, const char* id, long flag)
{
    return manager.Object().Call<Scode>(kEnableDevice, id, flag).value;
}

std::vector<long> TakeEventTypes(Manager& manager)
{
    std::vector<long> types;
    for (const Manager::Event& event : manager.TakeEvents())
        types.push_back(event.type);
    return types;
}

/// A notification as the system would send it.
void Notify(WPARAM event, const std::string& path)
{
    std::vector<wchar_t> buffer(256);
    auto* device = new (buffer.data()) DEV_BROADCAST_DEVICEINTERFACE_W{512, DBT_DEVTYP_DEVICEINTERFACE};
    std::ranges::copy(path, buffer.data() + offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) / sizeof(wchar_t));
    const HWND window = FindWindowA(nullptr, "Stormwren Notification");
    ASSERT_TRUE(window);
    SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(device));
}

/// Runs in an apartment of its own, in which the manager is made anew. No test before it may leave one behind.
void InOwnApartment(const std::function<void()>& body)
{
    std::thread{[&] {
        const ComApartment apartment;
        body();
    }}.join();
}

TEST(Manager, FindsPresentSensorsAndLetsThemGoWithTheApartment)
{
    OmbrikDevice device{{.port = 3}};
    device.Plug();
    InOwnApartment([&] {
        const auto create = [] { return Dispatch::Create("OmbrikUSB.OmbrikManager"); };
        EXPECT_EQ(create().Get<long>(1002), 0);
        EXPECT_EQ(create().Call<long>(kIsDeviceEnabled, kOmbrik), 0);
        create().Call(kEnableDevice, kOmbrik, 1);

        // It is the same manager each time, although no client holds it in between.
        EXPECT_EQ(create().Call<Dispatch>(kGetDevice, 1).Call<long>(105), 1);
        EXPECT_EQ(create().Call<Dispatch>(kGetDevice, 1).Call<long>(105), 0);
        device.WaitUntilArmed();
    });
    EXPECT_FALSE(device.IsArmed());
    EXPECT_FALSE(FindWindowA(nullptr, "Stormwren Notification"));
}

TEST(Manager, EnablingAndDisablingAProductConnectsAndDisconnectsItsSensors)
{
    Manager manager;
    OmbrikDevice device;
    const Sensor first = manager.Plug(device);
    EXPECT_EQ(Enable(manager, kOmbrik, 1), S_OK);
    EXPECT_EQ(Enable(manager, kOmbrik, 2), S_OK);
    EXPECT_EQ(manager.Object().Call<long>(kIsDeviceEnabled, "VID_0E94&PID_000B"), 2);
    EXPECT_EQ(Enable(manager, "vid_0e94&pid_000c", 0), S_OK);
    EXPECT_THAT(TakeEventTypes(manager), testing::IsEmpty());

    EXPECT_EQ(Enable(manager, kOmbrik, 0), S_OK);
    EXPECT_EQ(manager.TotalDevices(), 0);
    EXPECT_EQ(Initialize(first), 0);
    EXPECT_EQ(Enable(manager, "VID_0E94&PID_000B", 1), S_OK);
    EXPECT_THAT(TakeEventTypes(manager), testing::ElementsAre(1, 0));
}

TEST(Manager, TellsAMalformedIdFromAnUnknownOne)
{
    const Manager manager;
    EXPECT_EQ(Enable(manager, "vid_0e94&pid_000d", 1), E_NOINTERFACE);
    EXPECT_EQ(Enable(manager, "vid_0e94_pid_000b", 1), E_INVALIDARG);
    EXPECT_EQ(Enable(manager, "vid_0e94&pid_000", 1), E_INVALIDARG);
    EXPECT_EQ(manager.Object().Call<long>(kIsDeviceEnabled, "vid_0e94&pid_000d"), 0);
}

TEST(Manager, PositionsFollowThePathsAndNotTheArrivals)
{
    Manager manager;
    OmbrikDevice early{{.port = 2}};
    OmbrikDevice late{{.port = 1}};
    const Sensor second = manager.Plug(early);
    const Sensor first = manager.Plug(late);
    EXPECT_EQ(manager.Object().Call<Dispatch>(kGetDevice, 1).Object(), first.Get());
    EXPECT_EQ(manager.Object().Call<Dispatch>(kGetDevice, 2).Object(), second.Get());
    EXPECT_THROW(manager.Object().Call(kGetDevice, 0), ComError);
    EXPECT_THROW(manager.Object().Call(kGetDevice, 3), ComError);
}

TEST(Manager, ARepeatedArrivalNeitherAddsASensorNorOutlastsTheRemoval)
{
    Manager manager;
    OmbrikDevice device;
    manager.Plug(device);
    Notify(DBT_DEVICEARRIVAL, ToUpper(device.DevicePath()));
    Notify(DBT_DEVICEARRIVAL, R"(\\?\usb#vid_0e94&pid_000b)");
    Notify(DBT_DEVICEREMOVECOMPLETE, R"(\\?\usb#vid_0e94&pid_000b#never#{listed})");
    manager.Unplug(device);
    Enable(manager, kOmbrik, 1);
    EXPECT_THAT(TakeEventTypes(manager), testing::IsEmpty());
}

TEST(Manager, ItsConnectionPointsAndSinksCanBeEnumerated)
{
    const Manager manager;
    ComPtr<IEnumConnectionPoints> points;
    Check(Query<IConnectionPointContainer>(manager.Object().Object())->EnumConnectionPoints(points.GetAddressOf()));
    ComPtr<IConnectionPoint> point, none;
    ASSERT_EQ(points->Next(1, point.GetAddressOf(), nullptr), S_OK);
    EXPECT_EQ(points->Next(1, none.GetAddressOf(), nullptr), S_FALSE);

    ComPtr<IEnumConnections> sinks;
    Check(point->EnumConnections(sinks.GetAddressOf()));
    EXPECT_EQ(sinks->Skip(1), S_OK);
    EXPECT_EQ(sinks->Skip(1), S_FALSE);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(points.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST(Manager, TheRegistrationOfBothClassesIsRemovedAndMadeAgain)
{
    const Library server = Library::Load("OmbrikUSB.dll");
    HRESULT(WINAPI * registerServer)(), (WINAPI * unregisterServer)();
    ASSERT_TRUE(server.Bind(registerServer, "DllRegisterServer") &&
                server.Bind(unregisterServer, "DllUnregisterServer"));
    const auto expectKeys = [](bool present) {
        for (const char* key : {"OmbrikUSB.OmbrikManager.1", "OmbrikUSB.OmbrikSensor",
                                "CLSID\\{051ED080-57B0-437A-AEC2-D53F86872327}\\InprocServer32",
                                "CLSID\\{2CCAD653-05A2-4175-9D4E-132AA2A1C12E}\\InprocServer32",
                                "TypeLib\\{17B9AF26-49BF-49B0-A8D2-B6FFB7FFC881}\\1.0"})
            EXPECT_EQ(bool{RegistryKey::Open(HKEY_CLASSES_ROOT, key)}, present) << key;
    };

    EXPECT_EQ(unregisterServer(), S_OK);
    expectKeys(false);
    EXPECT_EQ(registerServer(), S_OK);
    expectKeys(true);
}

TEST(Manager, TwentyRoundsOfPluggingLeaveNoThreadOrHandle)
{
    Manager manager;
    OmbrikDevice device;
    const auto round = [&] {
        const Sensor sensor = manager.Plug(device);
        ASSERT_EQ(Initialize(sensor), 1);
        WaitForImageStatus(sensor, OMBRIK_TRIGGERING);
        manager.Unplug(device);
    };
    round();
    const auto [threads, handles] = CountThreadsAndHandles();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_THAT(CountThreadsAndHandles(), testing::Pair(testing::Le(threads), testing::Le(handles + kLateHandles)));
}

} // namespace
} // namespace omvi::client
