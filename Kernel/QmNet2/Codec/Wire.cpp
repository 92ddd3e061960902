#include "Wire.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "QmNetException.h"

#include <algorithm>
#include <cstring>

namespace omvi
{
namespace
{

/// In the order of the type codes.
// clang-format off
constexpr WireForm kWireForms[] = {
    // keyword  count  element  fixed count
    {"",        0,     1,       0},
    {"W",       0,     2,       1},
    {"DW",      0,     4,       1},
    {"ID",      0,     1,       22}, // its words travel little-endian, as they lie in memory
    {"S",       2,     2,       0},
    {"BS",      4,     1,       0},
    {"DATE",    0,     2,       3},
    {"TIME",    0,     2,       3},
    {"BLOB",    4,     1,       0},
    {"SBLOB",   2,     1,       0},
    {"BLOBW",   4,     2,       0},
    {"SBLOBW",  2,     2,       0},
    {"SBLOBDW", 2,     4,       0},
    {"BA",      0,     1,       0},
    {"GRP",     0,     1,       0},
};
// clang-format on

constexpr uint16_t CQmNetDataHeader::*kHeaderWords[] = {
    &CQmNetDataHeader::functionId,     &CQmNetDataHeader::magic,     &CQmNetDataHeader::type,
    &CQmNetDataHeader::version,        &CQmNetDataHeader::revision,  &CQmNetDataHeader::reserved,
    &CQmNetDataHeader::descriptorFlag, &CQmNetDataHeader::packetKey,
};

/// Whole images pass through here, so it takes eight words at a time, in one vector register of either build. Four
/// in a 64-bit integer would be slow in the 32-bit build, which splits each into two registers.
void SwapWords(std::span<std::byte> words)
{
    using EightWords = uint16_t __attribute__((vector_size(16)));
    size_t i = 0;
    for (EightWords eight; i + sizeof eight <= words.size(); i += sizeof eight)
    {
        std::memcpy(&eight, &words[i], sizeof eight);
        eight = eight << 8 | eight >> 8;
        std::memcpy(&words[i], &eight, sizeof eight);
    }
    for (; i + 1 < words.size(); i += 2)
        std::swap(words[i], words[i + 1]);
}

} // namespace

const WireForm& WireFormOf(ItemType type)
{
    const auto code = static_cast<size_t>(type);
    return kWireForms[code < std::size(kWireForms) ? code : 0];
}

void SwapElements(std::span<std::byte> elements, size_t elementSize)
{
    if (elementSize == sizeof(uint16_t))
        SwapWords(elements);
    else if (elementSize > 1)
        for (size_t i = 0; i + elementSize <= elements.size(); i += elementSize)
            std::ranges::reverse(elements.subspan(i, elementSize));
}

Bytes EncodeHeader(const CQmNetDataHeader& header)
{
    ByteWriter writer{std::endian::big};
    for (const auto word : kHeaderWords)
        writer.Write<uint16_t>(header.*word);
    writer.Write<uint32_t>(header.payloadLength);
    return writer.Take();
}

CQmNetDataHeader DecodeHeader(ByteView bytes)
{
    ByteReader reader{bytes, std::endian::big};
    CQmNetDataHeader header;
    for (const auto word : kHeaderWords)
        header.*word = reader.Read<uint16_t>();
    header.payloadLength = reader.Read<uint32_t>();
    return header;
}

Bytes Take(PacketSource& source, uint64_t size)
{
    Bytes bytes;
    if (!source.ReadExact(bytes, size))
        throw ReadStopped{};
    return bytes;
}

uint32_t TakeCount(PacketSource& source, size_t size)
{
    uint32_t count = 0;
    for (const std::byte byte : Take(source, size))
        count = count << 8 | std::to_integer<uint32_t>(byte);
    return count;
}

void SendCount(PacketSink& sink, uint32_t count, size_t size)
{
    ByteWriter writer{std::endian::big};
    writer.Write<uint32_t>(count);
    sink.BufferedSend(writer.View().last(size));
}

void ThrowBadPayload()
{
    throw CQmNetException{"Error during import of raw data", kNetFailure};
}

void PacketDecoding::BookInstance(uint64_t objects)
{
    m_objects += objects;
    if (m_objects > Limit())
        ThrowBadPayload();
}

size_t PacketDecoding::InstancesAllowed(uint64_t objects, uint16_t count) const
{
    return static_cast<size_t>(std::min<uint64_t>(count, m_objects < Limit() ? (Limit() - m_objects) / objects : 0));
}

uint64_t PacketDecoding::Limit() const
{
    return kObjectsPerByte * (m_source.Position() - m_start) + kSpareObjects;
}

bool PayloadSource::ReadExact(Bytes& destination, uint64_t size)
{
    if (size > m_payload.size() - m_position)
        ThrowBadPayload();
    const ByteView bytes = m_payload.subspan(m_position, static_cast<size_t>(size));
    destination.insert(destination.end(), bytes.begin(), bytes.end());
    m_position += bytes.size();
    return true;
}

const char* PayloadSource::TooLongMessage() const
{
    return "CQmNetDataItem::FromBuffer: Number of received data exceeds permitted value.";
}

} // namespace omvi
