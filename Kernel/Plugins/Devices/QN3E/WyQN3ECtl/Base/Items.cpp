#include "Base/Items.h"

#include "Platform/ByteReader.h"

namespace omvi::ctl
{
namespace
{

using Type = CQmNetDataItem::QmnetDataType;

bool IsOneOf(const CQmNetDataItem& item, std::initializer_list<Type> types)
{
    return std::ranges::find(types, item.GetTypeCode()) != types.end();
}

void RequireSuitable(bool suits, const CQmNetDataItem& item)
{
    if (!suits)
        throw CQmNetException{"Invalid data type or size: " + item.GetName(), kNetWrongType};
}

} // namespace

void ReadItem(const CQmNetDataItem& item, uint16_t& field)
{
    field = item.GetDataWord();
}

void ReadItem(const CQmNetDataItem& item, int16_t& field)
{
    field = item.GetDataSWord();
}

void ReadItem(const CQmNetDataItem& item, uint32_t& field)
{
    field = item.GetDataDWord();
}

void ReadItem(const CQmNetDataItem& item, SessionId& field)
{
    field = item.GetDataID();
}

void ReadItem(const CQmNetDataItem& item, M4TDATE& field)
{
    RequireSuitable(item.GetTypeCode() == Type::Date, item);
    field = item.GetDataDate();
}

void ReadItem(const CQmNetDataItem& item, M4TTIME& field)
{
    RequireSuitable(item.GetTypeCode() == Type::Time, item);
    field = item.GetDataTime();
}

void ReadItem(const CQmNetDataItem& item, std::string& field)
{
    if (IsOneOf(item, {Type::ByteArray, Type::Blob, Type::SmallBlob}))
        field = FieldText(AsText(item.GetRawData()));
    else
        field = FieldText(item.GetDataString());
}

void ReadItem(const CQmNetDataItem& item, std::span<const uint16_t>& field)
{
    RequireSuitable(IsOneOf(item, {Type::BlobWord, Type::SmallBlobWord}), item);
    const ByteView bytes = item.GetRawData();
    field = {reinterpret_cast<const uint16_t*>(bytes.data()), bytes.size() / sizeof(uint16_t)};
}

void ReadByteArray(const CQmNetDataItem& item, std::span<uint8_t> field)
{
    const std::vector<uint8_t> bytes = item.GetDataByteArray();
    RequireSuitable(bytes.size() == field.size(), item);
    std::ranges::copy(bytes, field.begin());
}

void Require(const CQmNetData& packet, std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        static_cast<void>(packet[name]);
}

std::optional<uint16_t> GetStateWord(const CQmNetData& raw)
{
    try
    {
        ByteReader payload{raw.rawPayload, std::endian::big};
        if (raw.header.descriptorFlag)
            payload.Skip(payload.Read<uint16_t>());
        return payload.Read<uint16_t>();
    }
    catch (const TruncatedInput&)
    {
        return std::nullopt;
    }
}

} // namespace omvi::ctl
