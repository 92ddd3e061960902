#include "Devices/SensorInfoReader.h"
#include "Devices/SerialNumber.h"

#include "Platform/Text.h"

#include <gtest/gtest.h>

namespace omvi::usb
{
namespace
{

TEST(QuellarSerial, IsTheLastEightCharactersOfASoundText)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"05000123", "05000123"}, {"SN05000123", "05000123"}, {"ABCDEFGH05A00123", "05A00123"}, {"", {}},
        {"0500012", {}},          {"15111123", {}},           {"ABCDEFGHI0500012", {}},         {"0\\..\\..\\", {}},
        {"05000123  ", {}},
    };
    for (const auto& [text, serial] : cases)
        EXPECT_EQ(CheckQuellarSerial(text), serial) << text;
}

TEST(SensorInfoReader, GivesTheRecordOnlyForACompleteDocument)
{
    const ComApartment apartment;
    const std::string large = "<OmbrikSensorInfo><binned_mode>240</binned_mode><sensor_size>2</sensor_size>"
                              "<serial_number_ASCII>SN05000123</serial_number_ASCII><num_tests>3</num_tests>"
                              "<num_xrays>250</num_xrays></OmbrikSensorInfo>";
    const auto summary = [](const std::string& text) -> std::string {
        const std::optional<CSensorCalibInfo> record = CSensorInfoReader{text}.Parse();
        return record ? Format("%s %u %u", SensorId(record->binning, record->sensorType, record->serialNo).c_str(),
                               record->noOfQATests, record->totalExposures)
                      : "none";
    };
    EXPECT_EQ(summary(large), "205000123 3 250");
    EXPECT_EQ(summary(ReplaceAll(ReplaceAll(ReplaceAll(large, ">2<", ">1<"), "N05", "N04"), "240", "225")),
              "104000123 3 250");
    EXPECT_EQ(summary(ReplaceAll(large, "num_xrays", "other")), "none");
    EXPECT_EQ(summary(ReplaceAll(large, "0123", "01/3")), "none");
    EXPECT_EQ(summary(""), "none");
}

} // namespace
} // namespace omvi::usb
