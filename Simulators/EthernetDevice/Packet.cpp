#include "Simulators/EthernetDevice/Packet.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

#include <map>
#include <utility>

namespace omvi::ethernet
{
namespace
{

constexpr uint16_t kMagic = 1837;
constexpr uint16_t kType = 2000;

/// The bytes of a type's count and of each element that it counts; without a count, of the whole value.
struct Shape
{
    size_t countBytes;
    size_t elementBytes;
};

Shape ShapeOf(const std::string& type)
{
    static const std::map<std::string, Shape> shapes{
        {"W", {0, 2}},  {"DW", {0, 4}},   {"ID", {0, 22}},   {"DATE", {0, 6}},  {"TIME", {0, 6}},   {"S", {2, 2}},
        {"BS", {4, 1}}, {"BLOB", {4, 1}}, {"SBLOB", {2, 1}}, {"BLOBW", {4, 2}}, {"SBLOBW", {2, 2}}, {"SBLOBDW", {2, 4}},
    };
    if (type.starts_with("BA"))
        return {0, std::stoul(type.substr(2))};
    if (!shapes.contains(type))
        throw std::runtime_error{"there is no type " + type};
    return shapes.at(type);
}

Bytes BigEndian(uint64_t value, size_t size)
{
    Bytes bytes(size);
    for (size_t i = size; i-- > 0; value >>= 8)
        bytes[i] = static_cast<std::byte>(value);
    return bytes;
}

uint32_t FromBigEndian(ByteView bytes)
{
    uint32_t value = 0;
    for (const std::byte byte : bytes)
        value = value * 256 + std::to_integer<uint32_t>(byte);
    return value;
}

Field ReadField(ByteReader& reader, const std::string& type, const std::string& name)
{
    const Shape shape = ShapeOf(type);
    Bytes wire = ToBytes(reader.ReadBytes(shape.countBytes));
    const uint64_t count = shape.countBytes != 0 ? FromBigEndian(wire) : 1;
    const ByteView value = reader.ReadBytes(count * shape.elementBytes);
    wire.insert(wire.end(), value.begin(), value.end());
    return {type, name, std::move(wire)};
}

void ReadFields(ByteReader& reader, std::span<const std::string> lines, const std::string& prefix, Packet& packet)
{
    for (auto line = lines.begin(); line != lines.end(); ++line)
    {
        const std::vector<std::string> words = Split(*line, ' ');
        if (line->empty() || *line == "SD")
            continue;
        if (!words.back().starts_with('#'))
            throw std::runtime_error{"no name in the line " + *line};

        const std::string name = prefix + words.back().substr(1);
        if (words.front() != "GRPSTART")
        {
            packet.fields.push_back(ReadField(reader, words.front(), name));
            continue;
        }

        const auto end = std::find(line, lines.end(), "GRPEND");
        if (end == lines.end())
            throw std::runtime_error{"the group " + name + " has no end"};
        for (uint32_t i = 0, count = packet.Number(words.at(1)); i < count; ++i)
            ReadFields(reader, {line + 1, end}, Format("%s[%u].", name.c_str(), i), packet);
        line = end;
    }
}

} // namespace

Packet& Packet::AddWord(std::string name, uint32_t value)
{
    fields.push_back({"W", std::move(name), BigEndian(value, 2)});
    return *this;
}

Packet& Packet::AddDWord(std::string name, uint32_t value)
{
    fields.push_back({"DW", std::move(name), BigEndian(value, 4)});
    return *this;
}

Packet& Packet::AddDate(std::string name, Triple date)
{
    return AddWords("DATE", std::move(name), date);
}

Packet& Packet::AddTime(std::string name, Triple time)
{
    return AddWords("TIME", std::move(name), time);
}

Packet& Packet::AddText(std::string name, std::string_view text)
{
    std::vector<uint16_t> units;
    for (const char character : text)
        units.push_back(static_cast<unsigned char>(character));
    return AddWords("S", std::move(name), units);
}

Packet& Packet::AddArray(std::string name, ByteView bytes)
{
    return AddBytes("BA" + std::to_string(bytes.size()), std::move(name), bytes);
}

Packet& Packet::AddBytes(std::string type, std::string name, ByteView bytes)
{
    Bytes wire = BigEndian(bytes.size(), ShapeOf(type).countBytes);
    wire.insert(wire.end(), bytes.begin(), bytes.end());
    fields.push_back({std::move(type), std::move(name), std::move(wire)});
    return *this;
}

Packet& Packet::AddWords(std::string type, std::string name, std::span<const uint16_t> words)
{
    Bytes wire = BigEndian(words.size(), ShapeOf(type).countBytes);
    size_t next = wire.size();
    wire.resize(next + words.size_bytes());
    for (const uint16_t word : words)
    {
        wire[next++] = static_cast<std::byte>(word >> 8);
        wire[next++] = static_cast<std::byte>(word);
    }
    fields.push_back({std::move(type), std::move(name), std::move(wire)});
    return *this;
}

Packet& Packet::Echo(const Packet& other, std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        fields.push_back(other.At(name));
    return *this;
}

Packet& Packet::Describe()
{
    descriptor.emplace();
    for (const Field& field : fields)
        *descriptor += field.type + " #" + field.name + "\n";
    return *this;
}

const Field& Packet::At(std::string_view name) const
{
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found == fields.end())
        throw std::out_of_range{Format("packet %04X has no field ", function).append(name)};
    return *found;
}

Field& Packet::At(std::string_view name)
{
    return const_cast<Field&>(std::as_const(*this).At(name));
}

Packet& Packet::Set(std::string_view name, uint32_t value)
{
    Field& field = At(name);
    field.wire = BigEndian(value, field.wire.size());
    return *this;
}

Packet& Packet::Remove(std::string_view name)
{
    fields.erase(fields.begin() + (&At(name) - fields.data()));
    return *this;
}

uint32_t Packet::Number(std::string_view name) const
{
    return FromBigEndian(At(name).wire);
}

Triple Packet::DateOrTime(std::string_view name) const
{
    ByteReader reader{At(name).wire, std::endian::big};
    return {reader.Read<uint16_t>(), reader.Read<uint16_t>(), reader.Read<uint16_t>()};
}

std::string Packet::Text(std::string_view name) const
{
    const Bytes data = Data(name);
    if (At(name).type != "S")
        return std::string{AsText(data)};

    std::string text;
    for (size_t low = 1; low < data.size(); low += 2)
        text += static_cast<char>(data[low]);
    return text;
}

Bytes Packet::Data(std::string_view name) const
{
    const Field& field = At(name);
    return ToBytes(ByteView{field.wire}.subspan(ShapeOf(field.type).countBytes));
}

Bytes Encode(const Packet& packet)
{
    ByteWriter writer{std::endian::big};
    writer.WriteArray<uint16_t>(std::array<uint16_t, 8>{packet.function, kMagic, kType, packet.version, packet.revision,
                                                        0, packet.descriptor.has_value(), 0});
    const size_t lengthPosition = writer.Size();
    writer.Write<uint32_t>(0);
    if (packet.descriptor)
    {
        writer.Write<uint16_t>(static_cast<uint16_t>(packet.descriptor->size()));
        writer.WriteBytes(AsBytes(*packet.descriptor));
    }
    for (const Field& field : packet.fields)
        writer.WriteBytes(field.wire);
    writer.Patch<uint32_t>(lengthPosition, static_cast<uint32_t>(writer.Size() - kHeaderSize));
    return writer.Take();
}

size_t PacketSize(ByteView header)
{
    return kHeaderSize + FromBigEndian(header.first(kHeaderSize).last(4));
}

Packet Decode(ByteView bytes, std::string_view layout)
{
    ByteReader reader{bytes, std::endian::big};
    Packet packet{reader.Read<uint16_t>()};
    if (reader.Read<uint16_t>() != kMagic || reader.Read<uint16_t>() != kType)
        throw std::runtime_error{"wrong magic or type"};
    packet.version = reader.Read<uint16_t>();
    packet.revision = reader.Read<uint16_t>();
    reader.Skip(2);
    const bool described = reader.Read<uint16_t>() != 0;
    reader.Seek(kHeaderSize);
    if (PacketSize(bytes) != bytes.size())
        throw std::runtime_error{"wrong payload length"};

    if (described)
        packet.descriptor = AsText(reader.ReadBytes(reader.Read<uint16_t>()));
    ReadFields(reader, Split(described ? *packet.descriptor : layout, '\n'), "", packet);
    if (!reader.AtEnd())
        throw std::runtime_error{"bytes behind the last field"};
    return packet;
}

} // namespace omvi::ethernet
