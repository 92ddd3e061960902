#pragma once

#include "Drivers/Common/DateText.h"
#include "Platform/Bytes.h"

#include <cstdint>

namespace omvi::ombrik
{

/// The block in which a sensor describes itself. The members are named as the elements of its document are.
struct SensorInfo
{
    static constexpr size_t kSize = 128;

    uint8_t sensor_tech = 0;
    uint8_t sensor_size = 0;
    uint32_t serial_number = 0;
    uint32_t lot = 0;
    uint8_t wafer = 0;
    uint8_t die = 0;
    SensorDate prod_date;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t hardware_revision = 0;
    uint32_t num_xrays = 0;
    uint32_t num_tests = 0;
    uint8_t part_history = 0;
    SensorDate test_date;
    std::string test_site;
    std::string reserved;

    bool operator==(const SensorInfo&) const = default;
};

SensorInfo ParseSensorInfo(std::span<const std::byte, SensorInfo::kSize> block);
Bytes EncodeSensorInfo(const SensorInfo& info);

/// With at least 8 digits.
std::string SerialText(uint32_t serialNumber);

} // namespace omvi::ombrik
