#include "CalibDataFlash.h"

#include "ConversionError.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "ZlibWrap.h"

namespace omvi
{
namespace
{

// CAL_FILE_INFO_HEADER
constexpr std::string_view kSignature = "Quellar";
constexpr uint8_t kCompressionType = 2;
constexpr size_t kReservedSize = 6;
constexpr size_t kDateSize = 8;

// CAL_FILE_DATA
constexpr uint32_t kRecordSize = 68;
constexpr uint8_t kBytesPerGain = 1;
constexpr size_t kSerialSize = 16;
constexpr size_t kPaddingSize = 2;

constexpr int kCompressionLevel = 9;

/// A real body has under 3 MB; a few kilobytes from the network could inflate to gigabytes.
constexpr size_t kLargestBody = 64 * 1024 * 1024;

/// Where the record says that a piece of the body lies.
struct Section
{
    uint32_t offset;
    uint32_t size;
};

Section ReadSection(ByteReader& record)
{
    return {record.Read<uint32_t>(), record.Read<uint32_t>()};
}

void WriteSection(ByteWriter& record, Section section)
{
    record.Write<uint32_t>(section.offset);
    record.Write<uint32_t>(section.size);
}

/// A text is its length and its characters. One that is not all there is not taken.
std::string ReadCountedText(ByteReader body, Section section)
{
    if (section.offset == 0 || section.size == 0)
        return {};
    try
    {
        body.Seek(section.offset);
        return body.ReadText(body.Read<uint32_t>());
    }
    catch (const TruncatedInput&)
    {
        return {};
    }
}

/// An empty text takes no room at all, not even for its length.
void WriteCountedText(ByteWriter& body, std::string_view text)
{
    if (text.empty())
        return;
    body.Write<uint32_t>(static_cast<uint32_t>(text.size()));
    body.WriteBytes(AsBytes(text));
}

uint32_t EndOfCountedText(Section text)
{
    return text.offset + (text.size ? uint32_t{sizeof(uint32_t)} + text.size : 0);
}

/// Gives the zlib stream behind the header.
ByteView ReadHeader(ByteView image, CCalibDataFlash& flash)
try
{
    ByteReader reader{image};
    reader.Skip(kSignature.size() + sizeof kCompressionType);
    const auto sizeCalibData = reader.Read<uint32_t>();
    reader.Skip(kReservedSize);
    flash.calibDate = reader.ReadText(kDateSize);
    flash.version = reader.Read<uint16_t>();
    reader.Skip(sizeof(uint32_t)); // Checksum
    return reader.ReadBytes(sizeCalibData);
}
catch (const TruncatedInput&)
{
    throw ConversionError{kBadInput};
}

/// The body is nearly all gain bytes, so its memory becomes the map's.
void ReadBody(std::vector<uint8_t> body, CCalibDataFlash& flash)
try
{
    ByteReader reader{AsBytes(body)};
    reader.Skip(2 * sizeof(uint32_t)); // Checksum, Length
    flash.map.width = reader.Read<uint16_t>();
    flash.map.height = reader.Read<uint16_t>();
    reader.Skip(sizeof kBytesPerGain);
    flash.binMode = reader.Read<uint8_t>();
    flash.serial = reader.ReadText(kSerialSize);
    reader.Skip(kPaddingSize);
    flash.gainRange = {reader.Read<float>(), reader.Read<float>()};
    flash.badPixelValue = reader.Read<uint16_t>();
    reader.Skip(kPaddingSize);
    const Section gains = ReadSection(reader);
    const Section xml = ReadSection(reader);
    const Section dllVersion = ReadSection(reader);

    reader.Seek(gains.offset);
    reader.Skip(gains.size);
    const size_t pixelCount = flash.map.Grid().Count();
    if (pixelCount == 0 || gains.size < pixelCount)
        throw ConversionError{kBadInput};

    if (flash.version == CCalibDataFlash::kCurrentVersion)
    {
        flash.dllVersion = ReadCountedText(reader, dllVersion);
        flash.xmlData = ReadCountedText(reader, xml);
    }

    body.erase(body.begin(), body.begin() + static_cast<ptrdiff_t>(gains.offset));
    body.resize(pixelCount);
    flash.map.bytes = std::move(body);
}
catch (const TruncatedInput&)
{
    throw ConversionError{kBodyTooShort};
}

Bytes WriteBody(const CCalibDataFlash& flash)
{
    const Section gains{kRecordSize, static_cast<uint32_t>(flash.map.bytes.size())};
    const Section dllVersion{gains.offset + gains.size, static_cast<uint32_t>(flash.dllVersion.size())};
    const Section xml{EndOfCountedText(dllVersion), static_cast<uint32_t>(flash.xmlData.size())};

    ByteWriter body;
    body.Write<uint32_t>(0); // the checksum of all that follows
    body.Write<uint32_t>(EndOfCountedText(xml));
    body.Write<uint16_t>(static_cast<uint16_t>(flash.map.width));
    body.Write<uint16_t>(static_cast<uint16_t>(flash.map.height));
    body.Write<uint8_t>(kBytesPerGain);
    body.Write<uint8_t>(flash.binMode);
    body.WriteText(flash.serial, kSerialSize);
    body.WriteZeros(kPaddingSize);
    body.Write<float>(flash.gainRange.minimum);
    body.Write<float>(flash.gainRange.maximum);
    body.Write<uint16_t>(flash.badPixelValue);
    body.WriteZeros(kPaddingSize);
    WriteSection(body, gains);
    WriteSection(body, xml);
    WriteSection(body, dllVersion);

    body.WriteArray<uint8_t>(flash.map.bytes);
    WriteCountedText(body, flash.dllVersion);
    WriteCountedText(body, flash.xmlData);
    body.Patch<uint32_t>(0, CZlibWrap::Crc32(body.View().subspan(sizeof(uint32_t))));
    return body.Take();
}

} // namespace

CCalibDataFlash CCalibDataFlash::UncompressData(ByteView image)
{
    CCalibDataFlash flash;
    auto body = CZlibWrap::Uncompress(ReadHeader(image, flash), kLargestBody);
    if (!body)
        throw ConversionError{kNotInflated};
    ReadBody(std::move(*body), flash);
    return flash;
}

Bytes CCalibDataFlash::CompressData() const
{
    const Bytes stream = CZlibWrap::Compress(WriteBody(*this), kCompressionLevel);

    ByteWriter image;
    image.WriteBytes(AsBytes(kSignature));
    image.Write<uint8_t>(kCompressionType);
    image.Write<uint32_t>(static_cast<uint32_t>(stream.size()));
    image.WriteZeros(kReservedSize);
    image.WriteText(calibDate, kDateSize);
    image.Write<uint16_t>(version);
    image.Write<uint32_t>(CZlibWrap::Crc32(stream));
    image.WriteBytes(stream);
    return image.Take();
}

} // namespace omvi
