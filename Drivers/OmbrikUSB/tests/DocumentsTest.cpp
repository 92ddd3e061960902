#include "Drivers/OmbrikUSB/tests/OmbrikFixture.h"
#include "Platform/ClassFactory.h"
#include "Platform/Module.h"

namespace omvi::client
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using Documents = OmbrikFixture;

TEST_F(Documents, SettingsStartAtTheirDefaultsAndReachTheSensor)
{
    const std::string defaults = ReadDocument(sensor, ACQUISITION_INFO);
    EXPECT_THAT(defaults, testing::StartsWith(R"(<OmbrikSettings productName="Ombrik" schemaVersion="1.0">)"));
    EXPECT_EQ(ElementsOf(defaults), (Elements{{"calibrate_gain", "1"},
                                              {"calibrate_blemish", "1"},
                                              {"dark_subtract", "1"},
                                              {"acquire_12_bits", "0"},
                                              {"mapping", "0"},
                                              {"auto_thresh", "15"},
                                              {"auto_count", "40"},
                                              {"rampup_init", "8"},
                                              {"rampup", "6"},
                                              {"reset_time", "410"},
                                              {"integration_time", "7"},
                                              {"calibration_file_path", ProgramFolder()}}));

    const std::string edited = Edited(defaults, {{"auto_thresh", "65537"}, {"rampup", "-2"}, {"dark_subtract", "3"}});
    EXPECT_EQ(WriteDocument(sensor, ACQUISITION_INFO, edited), S_OK);
    EXPECT_EQ(ReadDocument(sensor, ACQUISITION_INFO), edited);
    EXPECT_THAT(device.Parameters(), ElementsAre(1, 40, 8, 0xFFFE, 15, 410, 7));
    EXPECT_EQ(device.TakeRequests().back(), (Request{4, 7, 3}));
}

TEST_F(Documents, SettingsSurviveABadTextAndAFailedSendingAndZeroWhatIsMissing)
{
    const std::string before = ReadDocument(sensor, ACQUISITION_INFO);
    EXPECT_EQ(WriteDocument(sensor, ACQUISITION_INFO, "<OmbrikSettings>"), S_FALSE);
    EXPECT_EQ(ReadDocument(sensor, ACQUISITION_INFO), before);

    device.Inject(4, 6, Fault::RefuseRequest);
    EXPECT_EQ(
        WriteDocument(sensor, ACQUISITION_INFO, "<Any><rampup>9</rampup><calibrate_gain>2</calibrate_gain></Any>"),
        S_OK);
    EXPECT_THAT(ElementsOf(ReadDocument(sensor, ACQUISITION_INFO)),
                testing::IsSupersetOf(Elements{
                    {"rampup", "9"}, {"calibrate_gain", "0"}, {"auto_count", "0"}, {"calibration_file_path", ""}}));
}

TEST_F(Documents, SensorInfoIsReadEditedWrittenAndReadBack)
{
    Arm();
    const Bytes factory = device.SensorInfo();
    const std::string document = ReadDocument(sensor, SENSOR_INFO);
    EXPECT_EQ(device.TakeRequests().back(), (Request{4, 5, 128}));
    EXPECT_EQ(ElementsOf(document), (Elements{{"serial_number", "02000123"},
                                              {"lot", "4711"},
                                              {"wafer", "12"},
                                              {"die", "34"},
                                              {"prod_date", "2019-03-15"},
                                              {"width", "96"},
                                              {"height", "64"},
                                              {"sensor_size", "1"},
                                              {"sensor_tech", "3"},
                                              {"hardware_revision", "2"},
                                              {"num_xrays", "250"},
                                              {"num_tests", "3"},
                                              {"part_history", "1"},
                                              {"test_date", "2019-04-01"},
                                              {"test_site", "Test bench 7"},
                                              {"reserved", ""}}));
    EXPECT_EQ(WriteDocument(sensor, SENSOR_INFO, document), S_OK);
    EXPECT_FALSE(device.IsArmed());
    EXPECT_EQ(device.SensorInfo(), factory);

    const Elements changes{
        {"serial_number", "00001234"}, {"lot", "-1"}, {"test_date", "2024-02-29"}, {"reserved", "x"}};
    EXPECT_EQ(EditDocument(sensor, SENSOR_INFO, changes), S_OK);
    EXPECT_EQ(ElementsOf(ReadDocument(sensor, SENSOR_INFO)), ElementsOf(Edited(document, changes)));
}

TEST_F(Documents, AStrayByteInTheSensorDoesNotSpoilItsDocument)
{
    constexpr size_t kTestSiteAt = 69;
    Bytes block = device.SensorInfo();
    block[kTestSiteAt] = std::byte{1};
    device.SetSensorInfo(block);
    const std::string document = ReadDocument(sensor, SENSOR_INFO);
    EXPECT_THAT(document, HasSubstr(">?est bench 7<"));
    EXPECT_EQ(WriteDocument(sensor, SENSOR_INFO, document), S_OK);
}

TEST_F(Documents, LongTextsAreCutAndAMissingDateIsStoredAsInvalid)
{
    EXPECT_EQ(WriteDocument(sensor, SENSOR_INFO, "<Any><test_site>0123456789ABCDEFGH</test_site></Any>"), S_OK);
    const std::string block{AsText(device.SensorInfo())};
    EXPECT_EQ(block.substr(61, 25), std::string("-01-01-00123456789ABCDEF", 25));
    EXPECT_THAT(ReadDocument(sensor, SENSOR_INFO), testing::Not(HasSubstr("_date")));
}

TEST_F(Documents, NeitherAnErrorDocumentNorABadTextIsWrittenIntoTheSensor)
{
    device.Inject(4, 5, Fault::ShortAnswer);
    EXPECT_EQ(ReadDocument(sensor, SENSOR_INFO), "<OmbrikSensorInfoError/>");
    device.TakeRequests();
    for (const SOURCE key : {SENSOR_INFO, DEVICE_INFO})
        for (const char* text :
             {"<OmbrikSensorInfoError/>", "<QuellarSensorInfoError/>", "<OmbrikDeviceInfoError/>", "<a", ""})
            EXPECT_EQ(WriteDocument(sensor, key, text), S_FALSE) << text;
    EXPECT_THAT(device.TakeRequests(), testing::IsEmpty());

    device.Inject(4, 11, Fault::RefuseRequest);
    EXPECT_EQ(EditDocument(sensor, SENSOR_INFO, {}), S_FALSE);
}

// Current Windows has MSXML 6.0 only. Without a document class there would be no sensor.
TEST_F(Documents, SensorsComeAndTheirDocumentsWorkWithoutMsxml40)
{
    const auto refuse = [](REFIID, void**) { return REGDB_E_CLASSNOTREG; };
    const ServedClass msxml4{ClassIdOf("Msxml2.DOMDocument.4.0"), refuse, REGCLS_MULTIPLEUSE};
    OmbrikDevice later{{.port = 2, .serial = 2000456}};
    const Sensor other = manager.Plug(later);

    EXPECT_EQ(EditDocument(other, ACQUISITION_INFO, {{"rampup", "9"}}), S_OK);
    EXPECT_THAT(ElementsOf(ReadDocument(other, ACQUISITION_INFO)),
                testing::Contains(Elements::value_type{"rampup", "9"}));
    EXPECT_THAT(ElementsOf(ReadDocument(other, SENSOR_INFO)),
                testing::Contains(Elements::value_type{"serial_number", "02000456"}));
}

TEST_F(Documents, AnUnknownKeyDoesNothing)
{
    BSTR text = nullptr;
    EXPECT_EQ(sensor->ReadXMLData(3, &text), S_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(sensor->WriteXMLData(3, ToBstr("<a/>")), S_OK);
}

} // namespace
} // namespace omvi::client
