// What needs the sensor's loader. Each visit to it takes 4 s.

#include "Drivers/OmbrikUSB/tests/OmbrikFixture.h"
#include "Platform/File.h"
#include "Tests/Support/Workstation.h"

namespace omvi::client
{
namespace
{

using testing::ElementsAre;

constexpr DISPID kOnFirmwareProgress = 2;
constexpr Request kEnterLoader{4, 9, OmbrikDevice::kEnterLoaderGuard};
constexpr Request kLeaveLoader{4, 9, OmbrikDevice::kLeaveLoaderGuard};
constexpr Request kPoll{0x42, 6, 0};
constexpr Request kQuery{0x53, 0, 0};

class Loader : public OmbrikFixture
{
protected:
    Loader() { device.TakeRequests(); }

    static std::string FileWith(ByteView content)
    {
        const std::string path = ScratchFolder() + "Image.dldr";
        WriteWholeFile(path, content);
        return path;
    }

    long Upgrade(const std::string& path) const { return firmware.Call<long>(1003, path); }

    void ExpectRefused(const std::string& path, IO_ERROR error)
    {
        EXPECT_EQ(Upgrade(path), error);
        EXPECT_THAT(device.TakeRequests(), ElementsAre(kEnterLoader, kPoll, kQuery, kLeaveLoader));
    }

    const std::string builtInPath = TempFolder() + "Apps.dldr";
    const Dispatch firmware = Dispatch{sensor.Get()}.Call<Dispatch>(109);
    const EventLog progress{sensor.Get(), DIID__IOmbrikSensorEvents, kOnFirmwareProgress};
};

TEST_F(Loader, AnUpgradeLeavesTheExactImageAndTheSameSensorObject)
{
    Arm();
    device.TakeRequests();
    const Bytes image = FirmwareImage(600);
    EXPECT_EQ(Upgrade(FileWith(image)), SUCCESS);
    EXPECT_EQ(device.Firmware(), image);
    EXPECT_THAT(progress.Values(), ElementsAre(0, 1, 48, 86, 100));
    EXPECT_THAT(device.TakeRequests(),
                ElementsAre(Request{7, 0, 0}, Request{5, 3, 16}, kEnterLoader, kPoll, kQuery, Request{0x50, 1, 600},
                            Request{0x50, 2, 0xC0FFEE}, Request{0x57, 0, 0}, kPoll, kQuery, kLeaveLoader));

    // Notifications come in order, so one of the restarts would be here before this arrival.
    OmbrikDevice other{{.port = 2}};
    manager.Plug(other);
    EXPECT_THAT(manager.TakeEvents(), testing::IsEmpty());
    Arm();
}

TEST_F(Loader, ASensorThatFailedToStopDoesNotShowAsReadyAfterItsRestart)
{
    Arm();
    device.Inject(7, 0, Fault::RefuseRequest);
    EXPECT_EQ(Upgrade(FileWith(FirmwareImage(100))), SUCCESS);
    EXPECT_FALSE(device.IsArmed());
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    Arm();
}

TEST_F(Loader, TheBuiltInImageIsFlashedAndItsFileRemoved)
{
    WriteWholeFile(builtInPath, FirmwareImage(100));
    SetFileAttributesA(builtInPath.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Upgrade(""), SUCCESS);
    EXPECT_EQ(device.Firmware(), ReadWholeFile(SourceFolder() + R"(Simulators\UsbSensors\Firmware\Apps.dldr)"));
    EXPECT_FALSE(FileExists(builtInPath));
}

TEST_F(Loader, AStrangeFileInPlaceOfTheBuiltInImageIsNotFlashed)
{
    WriteWholeFile(builtInPath, FirmwareImage(100));
    const File held{builtInPath, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
    EXPECT_EQ(Upgrade(""), FILE_READ_FAIL);
    EXPECT_THAT(device.TakeRequests(), testing::IsEmpty());
}

TEST_F(Loader, ACutFileOrOneTooLargeErasesNothing)
{
    ExpectRefused(FileWith(ByteView{FirmwareImage(600)}.first(599)), FILE_SIZE_FAIL);
    device.SetFlashCodes(0x20, 16);
    ExpectRefused(FileWith(FirmwareImage(600)), FILE_SIZE_FAIL);
}

TEST_F(Loader, AMissingFileOrOneWithoutMagicErasesNothing)
{
    ExpectRefused(ScratchFolder() + "Missing.dldr", FILE_READ_FAIL);
    ExpectRefused(FileWith(Bytes(600, std::byte{1})), INVALID_ARGUMENT);
}

TEST_F(Loader, TheLoadersFailuresAreReportedAndTheSensorIsSwitchedBack)
{
    const std::string path = FileWith(FirmwareImage(100));
    device.Inject(0x50, 2, Fault::FailAnswer);
    EXPECT_EQ(Upgrade(path), USB_READ_ERROR);
    device.FailVerification();
    device.Inject(0x42, 6, Fault::FailAnswer);
    EXPECT_EQ(Upgrade(path), VERIFY_FAIL);
    EXPECT_FALSE(device.IsInLoader());
}

TEST_F(Loader, ASilentLoaderIsLeftAlone)
{
    device.Inject(0x42, 6, Fault::FailAnswer, 2);
    EXPECT_EQ(Upgrade(FileWith(FirmwareImage(100))), DEV_IO_FAIL);
    EXPECT_THAT(device.TakeRequests(), ElementsAre(kEnterLoader, kPoll, kPoll));
}

TEST_F(Loader, VersionsComeFromTheSensorAndFromAFilesHeader)
{
    EXPECT_EQ(firmware.Get<long>(1001), OmbrikDevice::kFirmwareVersion);
    EXPECT_EQ(firmware.Call<long>(1002, FileWith(FirmwareImage(100, 0x0190))), 400);
    EXPECT_EQ(firmware.Call<long>(1002, FileWith(Bytes(10))), 0);
    EXPECT_EQ(firmware.Call<long>(1002, "C:\\Missing.dldr"), 0);
}

TEST_F(Loader, TheDeviceRecordIsNotWrittenWhenItsGuardingReadFails)
{
    device.Inject(4, 13, Fault::FailAnswer);
    EXPECT_EQ(WriteDocument(sensor, DEVICE_INFO, "<a><serial_number>1</serial_number></a>"), S_FALSE);
    EXPECT_EQ(device.DeviceRecord(), Bytes(17, std::byte{0xFF}));
}

} // namespace
} // namespace omvi::client
