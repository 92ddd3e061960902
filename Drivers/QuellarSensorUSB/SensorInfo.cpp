#include "SensorInfo.h"

#include "Drivers/Common/SensorDocuments.h"
#include "Flash.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi::quellar
{
namespace
{

enum Form
{
    kNumber,
    kHighByteFirst,
    kText,
    kDate,
    kRevision, ///< two numbers, which are only shown
};

struct Element
{
    const char* name;
    Form form;
    SectionIndex section;
    size_t offset;
    size_t size;
};

// In the document's order. The two without bytes are always empty.
// clang-format off
constexpr Element kElements[] = {
    {"serial_number",        kText,          kInfoSection1,  0,  0},
    {"serial_number_ASCII",  kText,          kInfoSection1,  4, 16},
    {"lot",                  kNumber,        kInfoSection1, 24,  4},
    {"wafer",                kNumber,        kInfoSection1, 28,  1},
    {"die",                  kNumber,        kInfoSection1, 29,  1},
    {"prod_date",            kDate,          kInfoSection1, 30,  8},
    {"width",                kNumber,        kInfoSection1, 38,  2},
    {"height",               kNumber,        kInfoSection1, 40,  2},
    {"sensor_size",          kNumber,        kInfoSection1,  2,  1},
    {"sensor_tech",          kNumber,        kInfoSection1,  3,  1},
    {"hardware_revision",    kHighByteFirst, kInfoSection1, 60,  2},
    {"num_xrays",            kNumber,        kInfoSection2,  2,  4},
    {"num_tests",            kNumber,        kInfoSection2,  6,  4},
    {"part_history",         kNumber,        kInfoSection2, 36,  1},
    {"test_date",            kDate,          kInfoSection2, 10,  8},
    {"test_site",            kText,          kInfoSection2, 18, 16},
    {"reserved",             kText,          kInfoSection1, 43,  1},
    {"firmware_revision",    kText,          kInfoSection2, 34,  2},
    {"binned_mode",          kNumber,        kInfoSection3, 17,  1},
    {"trig_mode",            kNumber,        kInfoSection3, 16,  1},
    {"image_offset",         kNumber,        kInfoSection3, 68,  2},
    {"dark_offset",          kNumber,        kInfoSection3, 70,  2},
    {"event_threshold",      kNumber,        kInfoSection3, 60,  2},
    {"gain_correction",      kNumber,        kInfoSection3, 62,  1},
    {"op_width",             kNumber,        kInfoSection3, 63,  2},
    {"op_height",            kNumber,        kInfoSection3, 65,  2},
    {"event_detect_type",    kNumber,        kInfoSection3, 67,  1},
    {"config_data_reserved", kText,          kInfoSection3,  0,  0},
    {"protocol_revision",    kRevision,      kInfoSection2, 38,  2},
};
// clang-format on

/// Every write leaves this value in the first section, where no element shows it.
constexpr std::array<uint32_t, 1> kWriteMark{65535};
constexpr size_t kWriteMarkAt = 20;

int32_t NumberIn(Bytes field, Form form)
{
    if (form == kHighByteFirst)
        std::ranges::reverse(field);
    std::array<std::byte, sizeof(int32_t)> widened{};
    std::ranges::copy(field, widened.begin());
    return std::bit_cast<int32_t>(widened);
}

void Show(const Element& element, ByteView field, CDomHelper& document)
{
    switch (element.form)
    {
    case kNumber:
    case kHighByteFirst:
        document.SetInt(element.name, NumberIn(ToBytes(field), element.form));
        break;
    case kText:
        document.SetText(element.name, FieldText(AsText(field)));
        break;
    case kDate:
        document.SetDate(element.name, TextToDate(AsText(field)));
        break;
    case kRevision:
        document.SetText(element.name, Format("%d.%d", std::to_integer<int>(field[0]), std::to_integer<int>(field[1])));
        break;
    }
}

/// Cut, or filled up with zeros.
void Fill(std::span<std::byte> field, ByteView value)
{
    std::ranges::fill(field, std::byte{0});
    std::ranges::copy(value.first(std::min(value.size(), field.size())), field.begin());
}

/// A control character cannot be shown, so a text with one that comes back as it was shown must leave its field alone.
void StoreText(const std::string& text, std::span<std::byte> field)
{
    const std::string_view stored = FieldText(AsText(field));
    const bool hasControls = std::ranges::any_of(stored, [](unsigned char c) { return c < ' '; });
    if (!hasControls || Trim(text) != Trim(StorableXmlText(stored)))
        Fill(field, AsBytes(text));
}

void Store(const Element& element, const CDomHelper& document, std::span<std::byte> field)
{
    switch (element.form)
    {
    case kNumber:
    case kHighByteFirst:
        Fill(field, AsBytes(std::array{document.GetInt(element.name)}));
        if (element.form == kHighByteFirst)
            std::ranges::reverse(field);
        break;
    case kText:
        StoreText(document.GetText(element.name), field);
        break;
    case kDate:
        Fill(field, AsBytes(DateToText(document.GetDate(element.name))));
        break;
    case kRevision:
        break;
    }
}

std::string ToDocument(const InfoSections& sections)
{
    CDomHelper document = NewDocument(kSensorInfoRoot, kProductName);
    for (const Element& element : kElements)
        Show(element, sections[element.section].subspan(element.offset, element.size), document);
    return document.GetXML();
}

InfoSections WithDocument(InfoSections sections, const CDomHelper& document)
{
    for (const Element& element : kElements)
        Store(element, document, sections[element.section].subspan(element.offset, element.size));
    std::ranges::copy(AsBytes(kWriteMark), &sections[kInfoSection1][kWriteMarkAt]);
    return sections;
}

} // namespace

std::string ReadSensorInfoXML(SensorDevice& device)
{
    const SensorDevice::Lease lease{device};
    if (!lease)
        return {};
    return device.ReadSensorDescriptor(lease.Channel()) ? ToDocument(device.Sections())
                                                        : ErrorDocument(kQuellarSensorInfoError);
}

HRESULT WriteSensorInfoXML(SensorDevice& device, std::string_view text)
{
    const auto document = LoadForWriting(text);
    const SensorDevice::Lease lease{device};
    if (!document || !lease || !(device.Descriptor().valid || device.ReadSensorDescriptor(lease.Channel())))
        return S_FALSE;

    const InfoSections sections = WithDocument(device.Sections(), *document);
    for (size_t section = 0; section < kSectionCount; ++section)
    {
        if (!FlashInfoSection(*lease, sections, section))
            return S_FALSE;
        device.SetSection(section, sections[section]);
    }
    return S_OK;
}

} // namespace omvi::quellar
