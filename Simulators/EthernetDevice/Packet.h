#pragma once

#include "Platform/Bytes.h"
#include "Simulators/EthernetDevice/Function.h"

#include <array>
#include <optional>
#include <string>

namespace omvi::ethernet
{

/// Day, month, year, or hour, minute, second.
using Triple = std::array<uint16_t, 3>;

inline constexpr size_t kHeaderSize = 20;

/// One item, as it travels.
struct Field
{
    std::string type; ///< The keyword of a descriptor: "W", "BA6", ...
    std::string name; ///< Received in a group: "CharGrp1[0].biWidth".
    Bytes wire;
};

/// A packet as the device sees it. This codec shares nothing with the product's, so that it can judge that one.
struct Packet
{
    uint16_t function = 0;
    uint16_t version = 1;
    uint16_t revision = 15;
    std::optional<std::string> descriptor{};
    std::vector<Field> fields{};

    Packet& AddWord(std::string name, uint32_t value);
    Packet& AddDWord(std::string name, uint32_t value);
    Packet& AddDate(std::string name, Triple date);
    Packet& AddTime(std::string name, Triple time);
    Packet& AddText(std::string name, std::string_view text);
    /// A BA of just these bytes.
    Packet& AddArray(std::string name, ByteView bytes);
    /// A BS, BLOB or SBLOB.
    Packet& AddBytes(std::string type, std::string name, ByteView bytes);
    /// A BLOBW or SBLOBW.
    Packet& AddWords(std::string type, std::string name, std::span<const uint16_t> words);
    /// The fields of these names from another packet.
    Packet& Echo(const Packet& other, std::initializer_list<std::string_view> names);
    /// Gives a packet without groups the descriptor of its present fields.
    Packet& Describe();

    // A name that is not there throws std::out_of_range.
    Field& At(std::string_view name);
    const Field& At(std::string_view name) const;
    /// Changes a W or DW.
    Packet& Set(std::string_view name, uint32_t value);
    Packet& Remove(std::string_view name);

    uint32_t Number(std::string_view name) const;
    Triple DateOrTime(std::string_view name) const;
    std::string Text(std::string_view name) const;
    /// The value's bytes as they travel, without the count.
    Bytes Data(std::string_view name) const;
};

Bytes Encode(const Packet& packet);

/// The size of the whole packet that starts with this header.
size_t PacketSize(ByteView header);

/// Lays a whole packet out by its descriptor or, without one, by `layout`, which is written like a descriptor. Throws
/// `std::runtime_error` for a wrong magic or type, and when bytes are missing or left over.
Packet Decode(ByteView bytes, std::string_view layout);

/// The same with the layout that the device knows for the host's packet.
Packet DecodeRequest(ByteView bytes);

} // namespace omvi::ethernet
