#pragma once

#include "QmNetDataHeader.h"
#include "QmNetDataItem.h"
#include "QmNetPacketIo.h"

namespace omvi
{

using ItemType = CQmNetDataItem::QmnetDataType;

/// Devices neither send nor take a longer datagram.
inline constexpr size_t kMaxDatagramSize = 1024;

/// How a type travels: a big-endian count of elements, if it has one, then the elements, each big-endian.
struct WireForm
{
    const char* keyword;
    size_t countSize;
    size_t elementSize;
    size_t fixedCount; ///< 0 where the wire or the template gives the count.
};

const WireForm& WireFormOf(ItemType type);

/// Turns elements from host order into wire order, or back.
void SwapElements(std::span<std::byte> elements, size_t elementSize);

Bytes EncodeHeader(const CQmNetDataHeader& header);
CQmNetDataHeader DecodeHeader(ByteView bytes);

/// Unwinds a decoder whose source was stopped.
struct ReadStopped
{
};

/// The next `size` bytes; throws `ReadStopped`.
Bytes Take(PacketSource& source, uint64_t size);
/// The next big-endian number of `size` bytes.
uint32_t TakeCount(PacketSource& source, size_t size);
void SendCount(PacketSink& sink, uint32_t count, size_t size);

/// Throws the exception for a payload that cannot be decoded.
[[noreturn]] void ThrowBadPayload();

/// The decoding of one packet from its source. A group's count costs the peer two bytes however many instances it
/// asks for, and instances whose members take no bytes cost nothing more, so what the counts may make is bounded by
/// what has arrived: two objects for each byte taken, and one full count of memberless instances besides. An instance
/// is one object and each of its members another; every instance holds a copy of each member's name and value, so
/// each `kBytesPerObject` of those counts as one more.
class PacketDecoding
{
public:
    static constexpr size_t kBytesPerObject = 64;

    explicit PacketDecoding(PacketSource& source) : m_source{source}, m_start{source.Position()} {}

    PacketSource& Source() const { return m_source; }
    /// Books an instance of that many objects before it is made; beyond the bound `ThrowBadPayload`.
    void BookInstance(uint64_t objects);
    /// How many more instances of that many objects, up to `count`, the bound allows before more bytes are taken.
    size_t InstancesAllowed(uint64_t objects, uint16_t count) const;

private:
    static constexpr uint64_t kObjectsPerByte = 2;
    static constexpr uint64_t kSpareObjects = 65536;

    uint64_t Limit() const;

    PacketSource& m_source;
    uint64_t m_start;
    uint64_t m_objects = 0;
};

/// A payload that has arrived whole. Reading past its end is `ThrowBadPayload`.
class PayloadSource final : public PacketSource
{
public:
    explicit PayloadSource(ByteView payload) : m_payload{payload} {}

    bool AtEnd() const { return m_position == m_payload.size(); }

    bool ReadExact(Bytes& destination, uint64_t size) override;
    uint64_t Position() const override { return m_position; }
    const char* TooLongMessage() const override;

private:
    ByteView m_payload;
    size_t m_position = 0;
};

} // namespace omvi
