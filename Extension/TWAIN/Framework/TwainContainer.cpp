#include "TwainContainer.h"

#include "Fix32.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{
namespace
{

/// By item type, from TWTY_INT8 to TWTY_STR255.
constexpr size_t kItemSizes[] = {1, 2, 4, 1, 2, 4, 2, 4, 16, 34, 66, 130, 256};

/// A one-value and a range give a number this much room, however small its type.
constexpr size_t kNumberSlot = sizeof(TW_UINT32);
/// TW_ARRAY and TW_ENUMERATION end with a padded first item, and applications count it on top of the items.
constexpr size_t kListTail = 2;

enum RangeValue
{
    kMin,
    kMax,
    kStep,
    kRangeValueCount
};

double ReadItem(ByteReader& block, TW_UINT16 itemType, size_t slot = 0)
{
    ByteReader item{block.ReadBytes(slot ? slot : kItemSizes[itemType])};
    switch (itemType)
    {
    case TWTY_INT8:
        return item.Read<int8_t>();
    case TWTY_INT16:
        return item.Read<int16_t>();
    case TWTY_INT32:
        return item.Read<int32_t>();
    case TWTY_UINT8:
        return item.Read<uint8_t>();
    case TWTY_UINT16:
    case TWTY_BOOL:
        return item.Read<uint16_t>();
    case TWTY_UINT32:
        return item.Read<uint32_t>();
    case TWTY_FIX32:
        return FromFix32({item.Read<TW_INT16>(), item.Read<TW_UINT16>()});
    default:
        return 0;
    }
}

void WriteItem(ByteWriter& block, TW_UINT16 itemType, double value, size_t slot = 0)
{
    const std::array<uint32_t, 1> bits{itemType == TWTY_FIX32 ? std::bit_cast<uint32_t>(ToFix32(value))
                                                              : static_cast<uint32_t>(static_cast<int64_t>(value))};
    const std::string_view item = AsText(AsBytes(bits)).substr(0, kItemSizes[itemType]);
    block.WriteText(item, slot ? slot : kItemSizes[itemType]);
}

/// What is left of a number once it is an item.
double AsItem(TW_UINT16 itemType, double value)
{
    ByteWriter item;
    WriteItem(item, itemType, value);
    ByteReader reader{item.View()};
    return ReadItem(reader, itemType);
}

std::vector<double> ReadItems(ByteReader& block, TW_UINT16 itemType, uint32_t count, size_t slot = 0)
{
    std::vector<double> values;
    while (values.size() < count)
        values.push_back(ReadItem(block, itemType, slot));
    return values;
}

} // namespace

bool IsTextType(TW_UINT16 itemType)
{
    return itemType >= TWTY_STR32 && itemType <= TWTY_STR255;
}

CTwainContainer::CTwainContainer(TW_UINT16 type, TW_UINT16 itemType, const std::vector<double>& values)
    : m_type{type}, m_itemType{itemType}
{
    for (const double value : values)
        m_values.push_back(AsItem(itemType, value));
}

CTwainContainer CTwainContainer::MakeOneValue(TW_UINT16 itemType, double value)
{
    return {TWON_ONEVALUE, itemType, {value}};
}

CTwainContainer CTwainContainer::MakeOneValueString(TW_UINT16 itemType, std::string_view text)
{
    CTwainContainer container = MakeOneValue(itemType, 0);
    container.m_text = text.substr(0, kItemSizes[itemType] - 1);
    return container;
}

CTwainContainer CTwainContainer::MakeArray(TW_UINT16 itemType, const std::vector<double>& values)
{
    return {TWON_ARRAY, itemType, values};
}

CTwainContainer CTwainContainer::MakeEnumeration(TW_UINT16 itemType, const std::vector<double>& values)
{
    return {TWON_ENUMERATION, itemType, values};
}

CTwainContainer CTwainContainer::MakeRange(TW_UINT16 itemType, double min, double max, double step)
{
    return {TWON_RANGE, itemType, {min, max, step}};
}

std::optional<CTwainContainer> CTwainContainer::Parse(TW_UINT16 type, ByteView block)
try
{
    ByteReader reader{block};
    const auto itemType = reader.Read<TW_UINT16>();
    if (itemType >= std::size(kItemSizes))
        return std::nullopt;

    switch (type)
    {
    case TWON_ONEVALUE:
        return IsTextType(itemType) ? MakeOneValueString(itemType, reader.ReadText(kItemSizes[itemType]))
                                    : MakeOneValue(itemType, ReadItem(reader, itemType));
    case TWON_ARRAY:
        return MakeArray(itemType, ReadItems(reader, itemType, reader.Read<uint32_t>()));
    case TWON_ENUMERATION: {
        const auto count = reader.Read<uint32_t>();
        const auto currentIndex = reader.Read<int32_t>();
        const auto defaultIndex = reader.Read<int32_t>();
        CTwainContainer enumeration = MakeEnumeration(itemType, ReadItems(reader, itemType, count));
        enumeration.m_currentIndex = currentIndex;
        enumeration.m_defaultIndex = defaultIndex;
        return enumeration;
    }
    case TWON_RANGE: {
        CTwainContainer range{type, itemType, ReadItems(reader, itemType, kRangeValueCount, kNumberSlot)};
        if (range.m_values[kStep] <= 0 || range.m_values[kMax] < range.m_values[kMin])
            return std::nullopt;
        range.SetDefaultValue(ReadItem(reader, itemType, kNumberSlot));
        range.SetCurrentValue(ReadItem(reader, itemType, kNumberSlot));
        return range;
    }
    default:
        return std::nullopt;
    }
}
catch (const TruncatedInput&)
{
    return std::nullopt;
}

Bytes CTwainContainer::Encode() const
{
    ByteWriter block;
    block.Write<TW_UINT16>(m_itemType);
    if (IsOneValue() && IsTextType(m_itemType))
        block.WriteText(m_text, kItemSizes[m_itemType]);
    else if (IsOneValue())
        WriteItem(block, m_itemType, m_values.front(), kNumberSlot);
    else if (IsRange())
        for (const double value : {m_values[kMin], m_values[kMax], m_values[kStep], GetItemValue(m_defaultIndex),
                                   GetItemValue(m_currentIndex)})
            WriteItem(block, m_itemType, value, kNumberSlot);
    else
    {
        block.Write<int32_t>(GetCount());
        if (IsEnumeration())
            block.WriteArray<int32_t>(std::array{m_currentIndex, m_defaultIndex});
        for (const double value : m_values)
            WriteItem(block, m_itemType, value);
        block.WriteZeros(kListTail);
    }
    return block.Take();
}

int CTwainContainer::GetCount() const
{
    if (!IsRange())
        return static_cast<int>(m_values.size());
    const double steps = std::ceil((m_values[kMax] - m_values[kMin]) / m_values[kStep]);
    return static_cast<int>(std::min<double>(steps + 1, INT32_MAX));
}

double CTwainContainer::GetItemValue(int index) const
{
    index = std::max(0, std::min(index, GetCount() - 1));
    return IsRange() ? std::min(m_values[kMin] + m_values[kStep] * index, m_values[kMax]) : m_values.at(index);
}

std::optional<double> CTwainContainer::GetCurrentValue() const
{
    if (m_type == TWON_ARRAY || m_currentIndex < 0 || m_currentIndex >= GetCount())
        return std::nullopt;
    return GetItemValue(m_currentIndex);
}

std::optional<int> CTwainContainer::FindValue(double value) const
{
    if (IsRange())
    {
        const double step = m_values[kStep];
        if (value < m_values[kMin] - step / 2 || value > m_values[kMax] + step / 2)
            return std::nullopt;
        return static_cast<int>(std::clamp<double>(std::round((value - m_values[kMin]) / step), 0, GetCount() - 1));
    }
    const auto found = std::ranges::find_if(m_values, [value](double item) { return SameAsFix32(item, value); });
    if (found == m_values.end())
        return std::nullopt;
    return static_cast<int>(found - m_values.begin());
}

CTwainContainer CTwainContainer::Scaled(double factor) const
{
    CTwainContainer scaled = *this;
    for (double& value : scaled.m_values)
        value = AsItem(m_itemType, value * factor);
    return scaled;
}

} // namespace omvi
