#include "Platform/File.h"
#include "tests/QuellarFixture.h"

namespace omvi::client
{
namespace
{

using namespace testing;

constexpr usbsim::Request kPoll{0x42, 6, 0};

const std::string kLoaderText = ":02100000AABB89\r\n:00000001FF";
const std::string kFirmwareText = ":0440000001020304B2\r\n:00000001FF\r";

Bytes Cut(Bytes file, size_t size)
{
    file.resize(size);
    return file;
}

class Firmware : public QuellarFixture
{
protected:
    long Upgrade(short key, ByteView file, HRESULT expected = S_OK)
    {
        WriteWholeFile(path, file);
        long result = -1;
        EXPECT_EQ(As<IQuellarFirmware>()->UpgradeFirmware(key, ToBstr(path), &result), expected);
        return result;
    }

    Elements Versions()
    {
        std::string document;
        Dispatch{As<IQuellarFirmware>().Get()}.Call(1, ByRef{document});
        return ElementsOf(document);
    }

    const std::string path = ScratchFolder() + "firmware";
    const Dispatch common = Dispatch{sensor.Get()}.Call<Dispatch>(109);
    const EventLog progress{sensor.Get(), DIID__IQuellarSensorEvents, 1};
};

TEST_F(Firmware, VersionsComeFromTheSensorAndFromFiles)
{
    const Elements versions{{"usb_fmw_version", "772"}, {"fpga_fmw_version", "17"}, {"sensor_fmw_version", "12849"}};
    EXPECT_EQ(Versions(), versions);
    device.ReplaceAnswer(4, 8, Bytes(4));
    EXPECT_EQ(Versions(), versions) << "those last read";
    EXPECT_EQ(common.Get<long>(1001), 772);
    EXPECT_EQ(common.Get<std::string>(1004), device.DevicePath());

    EXPECT_EQ(common.Call<long>(1002, path), 0);
    WriteWholeFile(path, FirmwareImage(44));
    EXPECT_EQ(common.Call<long>(1002, path), 400);
}

TEST_F(Firmware, AnImageWithHeaderArrivesWhole)
{
    const Bytes image = FirmwareImage(1000);
    WriteWholeFile(path, image);

    EXPECT_EQ(common.Call<long>(1003, path), SUCCESS);

    EXPECT_EQ(device.Firmware(), image);
    EXPECT_EQ(device.TakeRequests(), (Requests{kPoll,
                                               {1, 1, 0},
                                               {0x53, 0, 0},
                                               {0x50, 1, 1000},
                                               {0x50, 2, 0xC0FFEE},
                                               {0x57, 0, 0},
                                               {7, 1, 0},
                                               kRestartRequest,
                                               kPoll,
                                               kPoll}));
    EXPECT_THAT(progress.Values(), ElementsAre(0, 1, 33, 56, 79, 100));
    Start(sensor);
    ExpectATake();
}

TEST_F(Firmware, AFailedVerificationIsReportedAndTheSensorNoLongerSeemsArmed)
{
    Start(sensor);
    device.FailVerification();
    EXPECT_EQ(Upgrade(1, FirmwareImage(100)), VERIFY_FAIL);
    WaitForImageStatus(sensor, OMBRIK_NO_SENSOR);
}

TEST_F(Firmware, AnImageWithoutHeaderArrivesWhole)
{
    const Bytes image = FirmwareImage(700);
    EXPECT_EQ(Upgrade(2, image), SUCCESS);
    EXPECT_EQ(device.FpgaImage(), image);
    EXPECT_EQ(device.TakeRequests(),
              (Requests{kPoll, {1, 2, 0}, {0x50, 1, 700}, {0x46, 1, 700}, {7, 2, 0}, kRestartRequest, kPoll, kPoll}));
    EXPECT_THAT(progress.Values(), ElementsAre(0, 1, 5, 10, 100));
}

TEST_F(Firmware, AFieldUpgradeSendsTheLoaderAndThenTheFirmware)
{
    EXPECT_EQ(Upgrade(3, AsBytes(kLoaderText + "\r\n" + kFirmwareText + "\n")), SUCCESS);

    EXPECT_THAT(device.HexTexts(), ElementsAre(kLoaderText, kFirmwareText));
    EXPECT_EQ(AsText(device.Flash().Read(0x4000, 5)), "\1\2\3\4\xFF");
    EXPECT_EQ(device.TakeRequests(),
              (Requests{kPoll, {1, 4, 28}, kRestartRequest, kPoll, kPoll, {1, 3, 33}, kRestartRequest}));
    const std::vector<long> values = progress.Values();
    EXPECT_TRUE(std::ranges::is_sorted(values));
    EXPECT_THAT(values, IsSupersetOf({1, 3, 30, 34, 100}));
    EXPECT_THAT(FindFiles(TempFolder() + "*.hex"), IsEmpty());
}

TEST_F(Firmware, AFileThatIsCutOrTooLargeErasesNothing)
{
    const Bytes before = device.Firmware();
    for (const Bytes& file : {Cut(FirmwareImage(43), 43), Cut(FirmwareImage(1000), 999), Cut(FirmwareImage(0), 1000)})
        EXPECT_EQ(Upgrade(1, file), FILE_SIZE_FAIL);
    EXPECT_EQ(Upgrade(2, {}), FILE_SIZE_FAIL);
    EXPECT_EQ(Upgrade(3, AsBytes(kLoaderText + "\n" + kFirmwareText), 2), FILE_READ_FAIL);
    EXPECT_EQ(Upgrade(3, AsBytes(kLoaderText + "\r\n" + kFirmwareText.substr(0, 21)), 2), FILE_READ_FAIL);
    EXPECT_EQ(common.Call<long>(1003, ""), INVALID_ARGUMENT);
    EXPECT_EQ(common.Call<long>(1003, path + ".missing"), FILE_READ_FAIL);
    EXPECT_EQ(Upgrade(4, before), INVALID_ARGUMENT);
    EXPECT_THAT(device.TakeRequests(), Each(kPoll));

    device.SetFlashCodes(0x20, 17);
    EXPECT_EQ(Upgrade(1, FirmwareImage(100)), FILE_SIZE_FAIL);
    EXPECT_EQ(device.Firmware(), before);
}

TEST_F(Firmware, AFailedTransferGivesItsCode)
{
    const Bytes image = FirmwareImage(100);
    const Bytes fieldUpgrade = ToBytes(AsBytes(kLoaderText + "\r\n" + kFirmwareText + "\n"));
    const struct
    {
        short key;
        usbsim::Request request;
        Fault fault;
        long result;
    } cases[] = {
        {1, {1, 1}, Fault::RefuseRequest, USB_WRITE_ERROR},    {1, {0x50, 2}, Fault::ShortAnswer, USB_READ_ERROR},
        {1, {4, 9}, Fault::RefuseRequest, USB_WRITE_ERROR},    {2, {0x50, 1}, Fault::FailAnswer, USB_READ_ERROR},
        {2, {0x46, 1}, Fault::RefuseRequest, USB_WRITE_ERROR}, {3, {1, 4}, Fault::FailAnswer, USB_WRITE_ERROR},
    };
    for (const auto& test : cases)
    {
        device.Inject(test.request.request, test.request.value, test.fault);
        EXPECT_EQ(Upgrade(test.key, test.key == 3 ? fieldUpgrade : image), test.result) << test.request;
    }
    EXPECT_TRUE(DeleteFileA((TempFolder() + "fieldupgrade.hex").c_str()) &&
                DeleteFileA((TempFolder() + "Quellar.hex").c_str()));

    device.Inject(0x42, 6, Fault::FailAnswer, 2);
    EXPECT_EQ(Upgrade(1, image), DEV_IO_FAIL);
    As<IOmbrikCustom>()->DisconnectDevice();
    EXPECT_EQ(Upgrade(1, image), DEV_IO_FAIL);
}

TEST_F(Firmware, ADownloadIsNotDisturbedByItsOwnProgressSink)
{
    const auto meddle = [&](long) {
        Serial();
        common.Get<long>(1001);
        As<IOmbrikCustom>()->DisconnectDevice();
    };
    const EventLog meddler{sensor.Get(), DIID__IQuellarSensorEvents, 1, meddle};
    const Bytes image = FirmwareImage(600);
    EXPECT_EQ(Upgrade(1, image), SUCCESS);
    EXPECT_EQ(device.Firmware(), image);
}

} // namespace
} // namespace omvi::client
