#include "InfoSections.h"

#include "IntelHex.h"
#include "Platform/ByteReader.h"

namespace omvi::quellar
{
namespace
{

constexpr size_t kSerialAt = 4;
constexpr size_t kSerialSize = 16;
constexpr size_t kWidthAt = 38;
constexpr size_t kHeightAt = 40;

constexpr size_t kFirmwareVersionAt = 34;

constexpr size_t kGainCorrectionAt = 62;
constexpr size_t kOperatingWidthAt = 63;
constexpr size_t kOperatingHeightAt = 65;

template <class T>
T ValueAt(ByteView section, size_t position, std::endian order = std::endian::little)
{
    return ByteReader{section.subspan(position), order}.Read<T>();
}

} // namespace

std::optional<SectionSizes> SectionSizes::Parse(ByteView reply)
{
    ByteReader reader{reply};
    SectionSizes result;
    for (size_t section = 0; section < kSectionCount; ++section)
    {
        result.sizes[section] = reader.Read<uint16_t>();
        if (result.sizes[section] < kSectionLayouts[section].size)
            return std::nullopt;
    }
    if (result.Total() > UINT16_MAX)
        return std::nullopt;
    return result;
}

InfoSections::InfoSections()
{
    for (size_t section = 0; section < kSectionCount; ++section)
        m_sections[section].resize(kSectionLayouts[section].size);
}

InfoSections::InfoSections(ByteView reply, const SectionSizes& sizes)
{
    ByteReader reader{reply};
    for (size_t section = 0; section < kSectionCount; ++section)
        m_sections[section] = ToBytes(reader.ReadBytes(sizes.sizes[section]).first(kSectionLayouts[section].size));
}

SENSOR_DESCRIPTOR InfoSections::Descriptor() const
{
    const auto imageSize = [this](size_t operatingAt, size_t fullAt) {
        const auto operating = ValueAt<uint16_t>(m_sections[kInfoSection3], operatingAt);
        return operating != 0 ? operating : ValueAt<uint16_t>(m_sections[kInfoSection1], fullAt);
    };
    return {!Serial().empty(), imageSize(kOperatingWidthAt, kWidthAt), imageSize(kOperatingHeightAt, kHeightAt)};
}

std::string InfoSections::Serial() const
{
    return std::string{FieldText(AsText(m_sections[kInfoSection1]).substr(kSerialAt, kSerialSize))};
}

uint8_t InfoSections::GainCorrectionPercent() const
{
    return ValueAt<uint8_t>(m_sections[kInfoSection3], kGainCorrectionAt);
}

uint16_t InfoSections::SensorFirmwareVersion() const
{
    return ValueAt<uint16_t>(m_sections[kInfoSection2], kFirmwareVersionAt, std::endian::big);
}

std::string InfoSections::WriteInfoSectionHex(size_t section) const
{
    Bytes stored = m_sections[section];
    // The flash holds these two with the high byte first; the sensor turns them round when it is asked.
    if (section == kInfoSection1)
        for (const size_t position : {kWidthAt, kHeightAt})
            std::swap(stored[position], stored[position + 1]);
    return ToIntelHex(stored, kSectionLayouts[section].flashAddress);
}

} // namespace omvi::quellar
