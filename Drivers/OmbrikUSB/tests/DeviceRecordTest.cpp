#include "Drivers/OmbrikUSB/tests/OmbrikFixture.h"

namespace omvi::client
{
namespace
{

TEST(DeviceRecord, IsReadWrittenOnceAndReadBack)
{
    // The write restarts the sensor in the manager's sight, so this test binds sensor objects by itself.
    OmbrikDevice device;
    const auto connect = [&] {
        const auto sensor = CreateInstance<IOmbrikSensor>(ClassIdOf("OmbrikUSB.OmbrikSensor"));
        device.Unplug();
        device.Plug();
        Query<IOmbrikCustom>(sensor.Get())->ConnectToDevicePath(ToBstr(device.DevicePath()));
        return sensor;
    };
    const Elements record{{"serial_number", "1234"},
                          {"prod_date", "2021-11-30"},
                          {"hardware_revision", "258"},
                          {"firmware_revision", "516"},
                          {"part_history", "-56"}};
    std::string document = "<OmbrikDeviceInfo>";
    for (const auto& [name, text] : record)
        document += "<" + name + ">" + text + "</" + name + ">";
    document += "</OmbrikDeviceInfo>";

    EXPECT_EQ(WriteDocument(connect(), DEVICE_INFO, document), S_OK);
    EXPECT_FALSE(device.IsInLoader());
    const std::string_view stored{"\xD2\x04\0\0"
                                  "11302021\x02\x01\x04\x02\xC8",
                                  17};
    EXPECT_EQ(AsText(device.DeviceRecord()), stored);

    const Sensor sensor = connect();
    const std::string readBack = ReadDocument(sensor, DEVICE_INFO);
    EXPECT_EQ(ElementsOf(readBack), record);
    EXPECT_EQ(Dispatch{sensor.Get()}.Call<Dispatch>(109).Get<long>(1001), 516);
    EXPECT_EQ(WriteDocument(sensor, DEVICE_INFO, Edited(readBack, {{"serial_number", "5"}})), -2);
    EXPECT_EQ(AsText(device.DeviceRecord()), stored);
}

} // namespace
} // namespace omvi::client
