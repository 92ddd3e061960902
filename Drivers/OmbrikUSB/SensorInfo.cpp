#include "Drivers/OmbrikUSB/SensorInfo.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

namespace omvi::ombrik
{
namespace
{

constexpr size_t kTestSiteSize = 16;
constexpr size_t kReservedSize = 10;
constexpr std::byte kErased{0xFF};

} // namespace

SensorInfo ParseSensorInfo(std::span<const std::byte, SensorInfo::kSize> block)
{
    ByteReader reader{block};
    SensorInfo info;
    const auto kind = reader.Read<uint8_t>();
    info.sensor_tech = kind / 16;
    info.sensor_size = kind % 16;
    reader.Skip(1);
    info.serial_number = reader.Read<uint32_t>();
    info.lot = reader.Read<uint32_t>();
    info.wafer = reader.Read<uint8_t>();
    info.die = reader.Read<uint8_t>();
    reader.Skip(4);
    info.prod_date = TextToDate(AsText(reader.ReadBytes(kDateTextSize)));
    info.width = reader.Read<uint16_t>();
    info.height = reader.Read<uint16_t>();
    reader.Skip(20);
    info.hardware_revision = reader.Read<uint32_t>();
    info.num_xrays = reader.Read<uint32_t>();
    info.num_tests = reader.Read<uint32_t>();
    info.part_history = reader.Read<uint8_t>();
    info.test_date = TextToDate(AsText(reader.ReadBytes(kDateTextSize)));
    info.test_site = reader.ReadText(kTestSiteSize);
    info.reserved = reader.ReadText(kReservedSize);
    return info;
}

Bytes EncodeSensorInfo(const SensorInfo& info)
{
    ByteWriter writer;
    writer.Write<uint8_t>(static_cast<uint8_t>(info.sensor_tech * 16 + info.sensor_size));
    writer.WriteZeros(1);
    writer.Write<uint32_t>(info.serial_number);
    writer.Write<uint32_t>(info.lot);
    writer.Write<uint8_t>(info.wafer);
    writer.Write<uint8_t>(info.die);
    writer.WriteZeros(4);
    writer.WriteText(DateToText(info.prod_date), kDateTextSize);
    writer.Write<uint16_t>(info.width);
    writer.Write<uint16_t>(info.height);
    writer.WriteZeros(17);
    writer.WriteBytes(Bytes(3, kErased));
    writer.Write<uint32_t>(info.hardware_revision);
    writer.Write<uint32_t>(info.num_xrays);
    writer.Write<uint32_t>(info.num_tests);
    writer.Write<uint8_t>(info.part_history);
    writer.WriteText(DateToText(info.test_date), kDateTextSize);
    writer.WriteText(info.test_site, kTestSiteSize);
    writer.WriteText(info.reserved, kReservedSize);
    writer.WriteBytes(Bytes(SensorInfo::kSize - writer.Size(), kErased));
    return writer.Take();
}

std::string SerialText(uint32_t serialNumber)
{
    return Format("%08d", static_cast<int32_t>(serialNumber));
}

} // namespace omvi::ombrik
