#include "Platform/ClassFactory.h"
#include "Platform/File.h"
#include "Platform/Path.h"
#include "tests/QuellarFixture.h"

namespace omvi::client
{
namespace
{

using namespace testing;
using Documents = QuellarFixture;

/// "name=text" of each element.
std::vector<std::string> LinesOf(const std::string& document)
{
    std::vector<std::string> lines;
    for (const auto& [name, text] : ElementsOf(document))
        lines.push_back(name + "=" + text);
    return lines;
}

std::vector<uint8_t> Numbers(const Bytes& bytes)
{
    const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
    return {first, first + bytes.size()};
}

TEST_F(Documents, SettingsAreEditedAndSentToTheSensor)
{
    const std::string defaults = ReadDocument(sensor, ACQUISITION_INFO);
    EXPECT_THAT(defaults, StartsWith("<OmbrikSettings productName=\"Quellar\" schemaVersion=\"1.0\">"));
    EXPECT_THAT(LinesOf(defaults),
                ElementsAre("calibrate_gain=1", "calibrate_blemish=1", "dark_subtract=1", "acquire_12_bits=0",
                            "mapping=0", "integration_time=7", "calibration_file_path=" + AsFolder(AbsolutePath(".")),
                            "binned_mode=240", "trig_mode=225"));

    EditDocument(sensor, ACQUISITION_INFO,
                 {{"calibrate_gain", "2"},
                  {"integration_time", "700"},
                  {"dark_subtract", "5"},
                  {"trig_mode", "240"},
                  {"binned_mode", "225"}});
    EXPECT_THAT(Numbers(device.ArmParameters()), ElementsAre(0x70, 0x11, 0xBC, 0x02, 240, 225));
    EXPECT_EQ(device.TakeRequests(), (Requests{{4, 6, 6}, {4, 7, 5}}));
    EXPECT_THAT(LinesOf(ReadDocument(sensor, ACQUISITION_INFO)),
                IsSupersetOf({"calibrate_gain=0", "integration_time=700"}));

    device.Inject(4, 7, Fault::RefuseRequest);
    EXPECT_EQ(WriteDocument(sensor, ACQUISITION_INFO, "<Other><mapping> 3x</mapping></Other>"), S_OK);
    EXPECT_THAT(Numbers(device.ArmParameters()), ElementsAre(0, 0, 0xBC, 0x02, 225, 240));

    EXPECT_EQ(WriteDocument(sensor, ACQUISITION_INFO, "<cut"), S_FALSE);
    EXPECT_THAT(LinesOf(ReadDocument(sensor, ACQUISITION_INFO)), IsSupersetOf({"mapping=3", "calibration_file_path="}));
}

TEST_F(Documents, SensorInformationShowsTheSections)
{
    EXPECT_THAT(LinesOf(ReadDocument(sensor, SENSOR_INFO)),
                ElementsAreArray<Matcher<std::string>>({"serial_number=",
                                                        "serial_number_ASCII=05000123",
                                                        "lot=4711",
                                                        "wafer=12",
                                                        "die=34",
                                                        StartsWith("prod_date=2019-03-15"),
                                                        "width=72",
                                                        "height=40",
                                                        "sensor_size=2",
                                                        "sensor_tech=4",
                                                        "hardware_revision=258",
                                                        "num_xrays=250",
                                                        "num_tests=3",
                                                        "part_history=200",
                                                        StartsWith("test_date=2019-04-01"),
                                                        "test_site=Test bench 7",
                                                        "reserved=R",
                                                        "firmware_revision=21",
                                                        "binned_mode=225",
                                                        "trig_mode=225",
                                                        "image_offset=40",
                                                        "dark_offset=20",
                                                        "event_threshold=300",
                                                        "gain_correction=100",
                                                        "op_width=72",
                                                        "op_height=40",
                                                        "event_detect_type=1",
                                                        "config_data_reserved=",
                                                        "protocol_revision=1.5"}));

    for (const size_t section : {QuellarFlash::kIdentityAt, QuellarFlash::kUsageAt})
        device.WriteFlash(section, Bytes(66, std::byte{0xFF}));
    const auto erased = LinesOf(ReadDocument(sensor, SENSOR_INFO));
    EXPECT_THAT(erased, IsSupersetOf({"lot=-1", "wafer=255", "hardware_revision=65535", "protocol_revision=255.255"}));
    EXPECT_THAT(erased, Each(Not(HasSubstr("_date"))));
}

TEST_F(Documents, SensorInformationIsWrittenIntoTheFlashOfAnArmedSensor)
{
    // A version that is no text must neither break the document nor be changed by it.
    device.WriteFlash(QuellarFlash::kUsageAt + 34, AsBytes(std::string{"\1\5"}));
    Start(sensor);
    const std::string document = Edited(
        ReadDocument(sensor, SENSOR_INFO),
        {{"serial_number_ASCII", "05000999"}, {"test_site", "A name of 20 letters"}, {"event_threshold", "65537"}});
    QuellarFlash expected = device.Flash();
    expected.Write(QuellarFlash::kIdentityAt + 9, AsBytes(std::string{"999"}));
    expected.Write(QuellarFlash::kIdentityAt + 20, AsBytes(std::array{65535}));
    expected.Write(QuellarFlash::kUsageAt + 18, AsBytes(std::string{"A name of 20 let"}));
    expected.Write(QuellarFlash::kConfigurationAt + 60, AsBytes(std::array<uint16_t, 1>{1}));
    device.TakeRequests();

    ASSERT_EQ(WriteDocument(sensor, SENSOR_INFO, document), S_OK);

    EXPECT_TRUE(device.Flash().Read(0, 0x10000) == expected.Read(0, 0x10000));
    // The sensor has reported being idle after each section, which must not have cut into the next.
    const auto texts = device.HexTexts();
    ASSERT_EQ(texts.size(), 6U);
    const auto size = [&](size_t text) { return static_cast<uint32_t>(texts[text].size()); };
    Requests dialogue;
    for (const size_t text : {0, 2, 4})
        dialogue.insert(dialogue.end(), {{5, 0x4000, 514},
                                         {4, 100, 16},
                                         {4, 5, 0},
                                         {4, 5, 178},
                                         {4, 8, 0},
                                         {1, 4, size(text)},
                                         {1, 3, size(text + 1)},
                                         {7, 0, 0}});
    Requests sent = device.TakeRequests();
    sent.resize(dialogue.size());
    EXPECT_EQ(sent, dialogue);

    device.WaitUntilArmed();
    device.WaitForPendingStatusWait();
    EXPECT_THAT(LinesOf(ReadDocument(sensor, SENSOR_INFO)), IsSupersetOf({"serial_number_ASCII=05000999", "width=72"}));
    ExpectATake();
}

TEST_F(Documents, NothingIsWrittenFromAnErrorDocumentOrIntoFlashThatIsNotReady)
{
    const std::string good = ReadDocument(sensor, SENSOR_INFO);
    device.Inject(4, 5, Fault::FailAnswer);
    const std::string sensorError = ReadDocument(sensor, SENSOR_INFO);
    EXPECT_EQ(sensorError, "<QuellarSensorInfoError/>");
    device.Inject(1, 1, Fault::RefuseRequest);
    const std::string deviceError = ReadDocument(sensor, DEVICE_INFO);
    EXPECT_EQ(deviceError, "<OmbrikDeviceInfoError/>");
    device.TakeRequests();

    for (const SOURCE key : {SENSOR_INFO, DEVICE_INFO})
        for (const std::string& text : {sensorError, deviceError, std::string{"<cut"}})
            EXPECT_EQ(WriteDocument(sensor, key, text), S_FALSE) << text;
    EXPECT_EQ(WriteDocument(sensor, SOURCE(3), good), S_OK);
    EXPECT_EQ(ReadDocument(sensor, SOURCE(3)), "");
    EXPECT_THAT(device.TakeRequests(), IsEmpty());

    device.ReplaceAnswer(4, 100, Bytes(16, std::byte{1}));
    EXPECT_EQ(WriteDocument(sensor, SENSOR_INFO, good), S_FALSE);
    EXPECT_THAT(device.HexTexts(), IsEmpty());
    EXPECT_EQ(device.TakeRequests().back(), (usbsim::Request{7, 0, 0}));
}

TEST_F(Documents, AreEmptyAndChangeNothingWithoutMsxml)
{
    const std::string information = ReadDocument(sensor, SENSOR_INFO);
    const auto refuse = [](REFIID, void**) { return REGDB_E_CLASSNOTREG; };
    const ServedClass msxml4{ClassIdOf("Msxml2.DOMDocument.4.0"), refuse, REGCLS_MULTIPLEUSE};
    const ServedClass msxml6{ClassIdOf("Msxml2.DOMDocument.6.0"), refuse, REGCLS_MULTIPLEUSE};

    for (const SOURCE key : {SENSOR_INFO, ACQUISITION_INFO})
    {
        EXPECT_EQ(ReadDocument(sensor, key), "");
        EXPECT_EQ(WriteDocument(sensor, key, information), S_FALSE);
    }
    _bstr_t versions;
    EXPECT_EQ(As<IQuellarFirmware>()->GetFirmwareXMLInfo(versions.GetAddress()), S_OK);
    EXPECT_EQ(FromBstr(versions), "<QuellarFirmwareXMLError/>");
    EXPECT_EQ(Initialize(sensor), 1);
}

// Current Windows has MSXML 6.0 only.
TEST_F(Documents, WorkWithoutMsxml40)
{
    const auto refuse = [](REFIID, void**) { return REGDB_E_CLASSNOTREG; };
    const ServedClass msxml4{ClassIdOf("Msxml2.DOMDocument.4.0"), refuse, REGCLS_MULTIPLEUSE};

    EXPECT_EQ(EditDocument(sensor, ACQUISITION_INFO, {{"integration_time", "9"}}), S_OK);
    EXPECT_THAT(LinesOf(ReadDocument(sensor, ACQUISITION_INFO)), Contains("integration_time=9"));
    EXPECT_THAT(LinesOf(ReadDocument(sensor, SENSOR_INFO)), Contains("serial_number_ASCII=" + Serial()));
}

TEST_F(Documents, TheDeviceRecordIsWrittenOnce)
{
    Start(sensor);
    device.TakeRequests();
    const std::string blank = ReadDocument(sensor, DEVICE_INFO);
    EXPECT_THAT(LinesOf(blank), ElementsAre("serial_number=-1", "hardware_revision=65535", "firmware_revision=65535",
                                            "part_history=-1"));
    EXPECT_EQ(device.TakeRequests(),
              (Requests{{7, 6, 0}, {7, 0, 0}, {1, 1, 0}, {4, 13, 18}, {7, 1, 0}, kRestartRequest}));
    EXPECT_EQ(ImageStatusOf(sensor), OMBRIK_NO_SENSOR);
    const std::string filled = Edited(blank, {{"serial_number", "4711"}, {"part_history", "200"}});

    device.Inject(4, 13, Fault::FailAnswer);
    EXPECT_EQ(WriteDocument(sensor, DEVICE_INFO, filled), S_FALSE) << "it is not known to be blank";
    EXPECT_THAT(Numbers(device.DeviceRecord()), Each(0xFF));

    EXPECT_EQ(WriteDocument(sensor, DEVICE_INFO, filled), S_OK);
    EXPECT_EQ(AsText(device.DeviceRecord()), std::string_view("\x67\x12\0\0-01-01-0\xFF\xFF\xFF\xFF\xC8\0", 18));
    EXPECT_EQ(WriteDocument(sensor, DEVICE_INFO, Edited(filled, {{"serial_number", "1"}})), HRESULT(0xFFFFFFFE));
    EXPECT_THAT(LinesOf(ReadDocument(sensor, DEVICE_INFO)), IsSupersetOf({"serial_number=4711", "part_history=-56"}));
}

} // namespace
} // namespace omvi::client
