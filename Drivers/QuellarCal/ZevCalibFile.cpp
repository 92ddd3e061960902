#include "ZevCalibFile.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

#include <chrono>

namespace omvi
{
namespace
{

constexpr std::string_view kMagic{"ZEV\0", 4};
constexpr uint8_t kFormatMajor = 2;
constexpr uint8_t kFormatMinor = 1;
constexpr uint32_t kBitsPerGain = 8;

constexpr uint32_t kHeaderSize = 256;
constexpr size_t kTotalSizeAt = 8;
constexpr size_t kDateAt = 16;
constexpr size_t kWidthAt = 28;
constexpr size_t kDateSize = 10;
constexpr size_t kSerialSize = 18;
constexpr size_t kVersionTextSize = 28;

/// The header describes each section by its count, element size and offset. Only the count can be relied on.
uint32_t ReadSectionCount(ByteReader& header)
{
    const auto count = header.Read<uint32_t>();
    header.Skip(2 * sizeof(uint32_t));
    return count;
}

/// The maker's offsets give each section one element more than it holds and skip empty sections, so they are not the
/// positions in the file. `offset` runs on by that rule.
template <class Elements>
void DescribeSection(ByteWriter& header, const Elements& elements, uint32_t& offset)
{
    constexpr uint32_t kElementSize = sizeof(typename Elements::value_type);
    const auto count = static_cast<uint32_t>(elements.size());
    header.Write<uint32_t>(count);
    header.Write<uint32_t>(kElementSize);
    header.Write<uint32_t>(count ? offset : 0);
    if (count)
        offset += (count + 1) * kElementSize;
}

/// A section repeats its count before its elements.
template <class Element>
bool ReadSection(ByteReader& body, uint32_t count, std::vector<Element>& elements)
{
    if (body.Read<uint32_t>() != count)
        return false;
    elements = body.ReadArray<Element>(count);
    return true;
}

template <class Elements>
void WriteSection(ByteWriter& body, const Elements& elements)
{
    body.Write<uint32_t>(static_cast<uint32_t>(elements.size()));
    body.WriteArray<typename Elements::value_type>(elements);
}

void PadTo(ByteWriter& header, size_t position)
{
    header.WriteZeros(position - header.Size());
}

/// The flash image has 16 bits for each.
bool IsSensorDimension(int32_t size)
{
    return size >= 1 && size <= UINT16_MAX;
}

std::string TodayInUtc()
{
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    return Format("%04d%02u%02u", int{today.year()}, unsigned{today.month()}, unsigned{today.day()});
}

} // namespace

std::optional<CZevCalibFile> CZevCalibFile::Read(ByteView file)
try
{
    ByteReader body{file};
    ByteReader header{body.ReadBytes(kHeaderSize)};
    if (AsText(header.ReadBytes(kMagic.size())) != kMagic)
        return std::nullopt;

    CZevCalibFile zev;
    header.Seek(kDateAt);
    zev.date = header.ReadText(kDateSize);
    header.Seek(kWidthAt);
    zev.map.width = header.Read<int32_t>();
    zev.map.height = header.Read<int32_t>();
    header.Skip(sizeof kBitsPerGain);
    const uint32_t dataSize = ReadSectionCount(header);
    const uint32_t columnCount = ReadSectionCount(header);
    const uint32_t rowCount = ReadSectionCount(header);
    const uint32_t pixelCount = ReadSectionCount(header);
    const uint32_t xmlLength = ReadSectionCount(header);
    zev.binMode = header.Read<int16_t>();
    zev.serial = header.ReadText(kSerialSize);
    zev.gainRange = {header.Read<float>(), header.Read<float>()};
    zev.versionText = header.ReadText(kVersionTextSize);

    if (!IsSensorDimension(zev.map.width) || !IsSensorDimension(zev.map.height) || dataSize < zev.map.Grid().Count())
        return std::nullopt;
    if (!ReadSection(body, dataSize, zev.map.bytes) || !ReadSection(body, columnCount, zev.defects.columnDefects) ||
        !ReadSection(body, rowCount, zev.defects.rowDefects) ||
        !ReadSection(body, pixelCount, zev.defects.pixelDefects))
        return std::nullopt;
    zev.map.bytes.resize(zev.map.Grid().Count());

    // A file may do without the XML section.
    if (body.Remaining() >= sizeof xmlLength && body.Read<uint32_t>() == xmlLength)
        zev.xml = body.ReadText(xmlLength);
    return zev;
}
catch (const TruncatedInput&)
{
    return std::nullopt;
}

Bytes CZevCalibFile::Write() const
{
    ByteWriter file;
    file.WriteBytes(AsBytes(kMagic));
    file.Write<uint8_t>(kFormatMajor);
    file.Write<uint8_t>(kFormatMinor);
    PadTo(file, kDateAt);
    file.WriteText(date.empty() ? TodayInUtc() : date, kDateSize);
    PadTo(file, kWidthAt);
    file.Write<int32_t>(map.width);
    file.Write<int32_t>(map.height);
    file.Write<uint32_t>(kBitsPerGain);

    uint32_t offset = kHeaderSize;
    DescribeSection(file, map.bytes, offset);
    DescribeSection(file, defects.columnDefects, offset);
    DescribeSection(file, defects.rowDefects, offset);
    DescribeSection(file, defects.pixelDefects, offset);
    DescribeSection(file, xml, offset);
    file.Patch<uint32_t>(kTotalSizeAt, offset);

    file.Write<int16_t>(binMode);
    file.WriteText(serial, kSerialSize);
    file.Write<float>(gainRange.minimum);
    file.Write<float>(gainRange.maximum);
    file.WriteText(versionText, kVersionTextSize);
    PadTo(file, kHeaderSize);

    WriteSection(file, map.bytes);
    WriteSection(file, defects.columnDefects);
    WriteSection(file, defects.rowDefects);
    WriteSection(file, defects.pixelDefects);
    WriteSection(file, xml);
    return file.Take();
}

} // namespace omvi
