#include "SensorFile.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{
namespace
{

constexpr size_t kMagicSize = 7;

enum ItemKind : uint16_t
{
    kFirstValue = 1,
    kSecondValue,
    kText,
    kBlob,
    kShortText
};

std::string_view Magic(SensorFileKind kind)
{
    return kind == SensorFileKind::Kgf ? "KGF100" : "KBF100";
}

void ReadItem(ByteReader& reader, uint16_t kind, SensorItems& items)
{
    switch (kind)
    {
    case kFirstValue:
        items.item1 = reader.Read<uint16_t>();
        break;
    case kSecondValue:
        items.item2 = reader.Read<uint16_t>();
        break;
    case kText:
        items.text = ToBytes(reader.ReadBytes(reader.Read<uint16_t>()));
        if (items.text->empty())
            items.text->resize(1);
        if (AsText(*items.text).find('\0') == std::string_view::npos)
            items.text->back() = std::byte{};
        break;
    case kBlob:
        items.blob = ToBytes(reader.ReadBytes(reader.Read<uint16_t>()));
        break;
    case kShortText:
        items.item5 = reader.ReadText(kItem5Size).substr(0, kItem5Size - 1);
        break;
    }
}

void WriteHeader(ByteWriter& writer, const SensorHeader& header, size_t trailerOffset)
{
    const SensorDataFormat& format = header.format;
    writer.WriteText(Magic(header.kind), kMagicSize);
    writer.WriteArray<uint32_t>(header.identity);
    writer.WriteText(header.name, kSensorNameSize);
    writer.Write<int32_t>(format.param1);
    writer.Write<uint32_t>(format.columns);
    writer.Write<int16_t>(format.param2);
    writer.Write<uint32_t>(format.rows);
    writer.Write<uint8_t>(format.bitsPerValue);
    writer.Write<int16_t>(format.param3);
    writer.Write<int32_t>(format.param4);
    writer.Write<int32_t>(format.param5);
    writer.WriteBytes(format.reserved);
    writer.Write<uint32_t>(static_cast<uint32_t>(trailerOffset));
    writer.WriteText("\r\n", 2);
}

void WriteTrailer(ByteWriter& writer, const SensorItems& items)
{
    const size_t highestKindPosition = writer.Size();
    writer.Write<uint16_t>(0);

    const auto begin = [&](ItemKind kind) -> ByteWriter& {
        writer.Patch<uint16_t>(highestKindPosition, kind);
        writer.Write<uint16_t>(kind);
        return writer;
    };
    const auto writeBlock = [&](ItemKind kind, ByteView block) {
        begin(kind).Write<uint16_t>(static_cast<uint16_t>(block.size()));
        writer.WriteBytes(block);
    };
    if (items.item1)
        begin(kFirstValue).Write<uint16_t>(*items.item1);
    if (items.item2)
        begin(kSecondValue).Write<uint16_t>(*items.item2);
    if (items.text)
        writeBlock(kText, *items.text);
    if (items.blob)
        writeBlock(kBlob, *items.blob);
    if (items.item5)
        begin(kShortText).WriteText(*items.item5, kItem5Size);
}

} // namespace

uint64_t SensorDataFormat::DataSize() const
{
    constexpr uint64_t kBeyondAnyFile = uint64_t{1} << 48;
    return std::min(uint64_t{rows} * columns, kBeyondAnyFile) * bitsPerValue / 8;
}

uint32_t SensorItems::Flags() const
{
    return (item1 ? SensorFlag::kItem1 : 0) | (item2 ? SensorFlag::kItem2 : 0) | (text ? SensorFlag::kTextItem : 0) |
           (blob ? SensorFlag::kBlobItem : 0) | (item5 ? SensorFlag::kItem5 : 0);
}

void SensorItems::CompleteFrom(const SensorItems& other)
{
    const auto complete = [&](auto item) {
        if (!(this->*item))
            this->*item = other.*item;
    };
    complete(&SensorItems::item1);
    complete(&SensorItems::item2);
    complete(&SensorItems::text);
    complete(&SensorItems::blob);
    complete(&SensorItems::item5);
}

SensorHeader ParseSensorHeader(ByteView file, SensorFileKind kind)
{
    ByteReader reader{ByteReader{file}.ReadBytes(kSensorHeaderSize)};
    if (reader.ReadText(kMagicSize) != Magic(kind))
        throw SensorFailure{SensorError::kReadFailed};

    SensorHeader header;
    SensorDataFormat& format = header.format;
    header.kind = kind;
    header.identity = {reader.Read<uint32_t>(), reader.Read<uint32_t>()};
    header.name = reader.ReadText(kSensorNameSize).substr(0, kSensorNameSize - 1);
    format.param1 = reader.Read<int32_t>();
    format.columns = reader.Read<uint32_t>();
    format.param2 = reader.Read<int16_t>();
    format.rows = reader.Read<uint32_t>();
    format.bitsPerValue = reader.Read<uint8_t>();
    format.param3 = reader.Read<int16_t>();
    format.param4 = reader.Read<int32_t>();
    format.param5 = reader.Read<int32_t>();
    std::ranges::copy(reader.ReadBytes(format.reserved.size()), format.reserved.begin());
    header.trailerOffset = reader.Read<uint32_t>();
    return header;
}

ByteView SensorData(ByteView file, const SensorHeader& header)
{
    ByteReader reader{file};
    reader.Seek(kSensorHeaderSize);
    return reader.ReadBytes(header.format.DataSize());
}

SensorItems ParseSensorItems(ByteView file, uint64_t trailerOffset)
{
    ByteReader reader{file};
    reader.Seek(trailerOffset);
    const uint16_t highestKind = std::min<uint16_t>(reader.Read<uint16_t>(), kShortText);

    // The items come in ascending kind, so a kind that was read ahead waits for its turn.
    SensorItems items;
    uint16_t pendingKind = 0;
    for (uint16_t kind = kFirstValue; kind <= highestKind; ++kind)
    {
        if (pendingKind < kind)
            pendingKind = reader.Read<uint16_t>();
        if (pendingKind == kind)
            ReadItem(reader, kind, items);
    }
    return items;
}

SensorEnvelope EncodeSensorEnvelope(const SensorHeader& header, size_t dataSize, const SensorItems& items)
{
    const bool hasTrailer = items.Flags() != 0;
    ByteWriter before;
    WriteHeader(before, header, hasTrailer ? kSensorHeaderSize + dataSize : 0);
    ByteWriter after;
    if (hasTrailer)
        WriteTrailer(after, items);
    return {before.Take(), after.Take()};
}

} // namespace omvi
