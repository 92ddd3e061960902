#pragma once

// Typed access to the items of a packet. A device's descriptor can give an item any type and size; one that does not
// suit the field counts as missing.

#include "QmNetData.h"

#include <algorithm>
#include <optional>

namespace omvi::ctl
{

using SessionId = CQmNetDataItem::SessionId;

// These throw `CQmNetException` for an item that does not suit the field.

void ReadItem(const CQmNetDataItem& item, uint16_t& field);
void ReadItem(const CQmNetDataItem& item, int16_t& field);
void ReadItem(const CQmNetDataItem& item, uint32_t& field);
void ReadItem(const CQmNetDataItem& item, SessionId& field);
void ReadItem(const CQmNetDataItem& item, M4TDATE& field);
void ReadItem(const CQmNetDataItem& item, M4TTIME& field);
/// A string, byte array or blob, up to its first zero byte.
void ReadItem(const CQmNetDataItem& item, std::string& field);
/// A blob of words, without a copy: good as long as the packet.
void ReadItem(const CQmNetDataItem& item, std::span<const uint16_t>& field);
/// A byte array of exactly this size.
void ReadByteArray(const CQmNetDataItem& item, std::span<uint8_t> field);

template <size_t N>
void ReadItem(const CQmNetDataItem& item, std::array<uint8_t, N>& field)
{
    ReadByteArray(item, field);
}

template <class T>
void Read(const CQmNetData& packet, std::string_view name, T& field)
{
    ReadItem(packet[name], field);
}

template <class T>
T Read(const CQmNetData& packet, std::string_view name)
{
    T value{};
    Read(packet, name, value);
    return value;
}

/// Throws unless the packet has these items: for those that belong to a complete packet, but are of no use here.
void Require(const CQmNetData& packet, std::initializer_list<std::string_view> names);

/// Leaves the field alone when the item is missing.
template <class T>
bool ReadIfPresent(const CQmNetData& packet, std::string_view name, T& field)
{
    try
    {
        Read(packet, name, field);
        return true;
    }
    catch (const CQmNetException&)
    {
        return false;
    }
}

template <class T>
void WriteIfPresent(CQmNetData& packet, std::string_view name, const T& value)
{
    if (packet.Find(name))
        packet[name].SetData(value);
}

/// The first word behind the descriptor of a raw packet; nothing when the packet is too short for it.
std::optional<uint16_t> GetStateWord(const CQmNetData& raw);

/// The `State` with which a device grants a request.
inline constexpr uint16_t kGranted = 1;

} // namespace omvi::ctl
