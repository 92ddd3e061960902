#include "Drivers/OmbrikUSB/SensorInfo.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{

using ombrik::SensorInfo;

std::vector<Bytes> FuzzSeeds()
{
    const SensorInfo factory{.sensor_tech = 3,
                             .sensor_size = 1,
                             .serial_number = 12345678,
                             .lot = 4711,
                             .wafer = 12,
                             .die = 34,
                             .prod_date = MakeDate(2019, 3, 15),
                             .width = 900,
                             .height = 641,
                             .hardware_revision = 2,
                             .num_xrays = 250,
                             .num_tests = 3,
                             .part_history = 1,
                             .test_date = MakeDate(2019, 4, 1),
                             .test_site = "Test bench 7"};
    return {ombrik::EncodeSensorInfo(factory), Bytes(SensorInfo::kSize, std::byte{0xFF})};
}

/// The block of a sensor, read for its document and written back from it, must keep what it said; the size of its
/// frames among it.
void Fuzz(ByteView input)
{
    if (input.size() < SensorInfo::kSize)
        return;
    const SensorInfo info = ombrik::ParseSensorInfo(input.first<SensorInfo::kSize>());
    const Bytes written = ombrik::EncodeSensorInfo(info);
    if (written.size() != SensorInfo::kSize ||
        ombrik::ParseSensorInfo(std::span{written}.first<SensorInfo::kSize>()) != info)
        std::abort();
}

} // namespace omvi
