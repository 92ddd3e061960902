#pragma once

#include "Platform/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace omvi::quellar
{

enum SectionIndex : size_t
{
    kInfoSection1, ///< identity and production
    kInfoSection2, ///< usage and tests
    kInfoSection3, ///< image configuration
    kSectionCount,
};

struct SectionLayout
{
    size_t size;
    uint16_t flashAddress;
};

inline constexpr std::array<SectionLayout, kSectionCount> kSectionLayouts{{{66, 0x0200}, {40, 0x7800}, {72, 0x7600}}};

/// The sizes with which the sensor sends its sections, one after the other.
struct SectionSizes
{
    static constexpr size_t kReplySize = kSectionCount * sizeof(uint16_t);

    std::array<uint16_t, kSectionCount> sizes;

    /// Nothing when a section would be incomplete or the sum does not fit the request's 16 bits.
    static std::optional<SectionSizes> Parse(ByteView reply);

    size_t Total() const { return size_t{sizes[0]} + sizes[1] + sizes[2]; }
};

/// What the driver needs of the sections to take images.
struct SENSOR_DESCRIPTOR
{
    bool valid = false; ///< the sensor has a serial number
    uint16_t width = 0;
    uint16_t height = 0;
};

/// The three sections of information in a sensor's flash memory, as a read returns them.
class InfoSections
{
public:
    /// All zeros.
    InfoSections();
    InfoSections(ByteView reply, const SectionSizes& sizes);

    std::span<std::byte> operator[](size_t section) { return m_sections[section]; }
    ByteView operator[](size_t section) const { return m_sections[section]; }

    SENSOR_DESCRIPTOR Descriptor() const;
    std::string Serial() const;
    uint8_t GainCorrectionPercent() const;
    uint16_t SensorFirmwareVersion() const;

    /// The text with which the flash writer stores a section.
    std::string WriteInfoSectionHex(size_t section) const;

private:
    std::array<Bytes, kSectionCount> m_sections;
};

} // namespace omvi::quellar
