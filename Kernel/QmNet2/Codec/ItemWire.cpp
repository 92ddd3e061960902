#include "Wire.h"

#include "QmNetData.h"

namespace omvi
{

uint32_t CQmNetDataItem::GetLengthDataItem() const
{
    auto length = static_cast<uint32_t>(WireFormOf(m_type).countSize + m_value.size());
    for (const CQmNetData& instance : m_instances)
        length += instance.GetLengthData();
    return length;
}

void CQmNetDataItem::CheckSendable() const
{
    const WireForm& form = WireFormOf(m_type);
    const bool overMaximum = m_maxLength != 0 && m_value.size() > m_maxLength;
    const bool overCount = form.countSize == sizeof(uint16_t) && m_value.size() / form.elementSize > UINT16_MAX;
    if (overMaximum || overCount)
        throw CQmNetException{"CQmNetDataItem::Write: Number of  data to be transmitted exceeds permitted value.",
                              kNetValueTooLong};
    for (const CQmNetData& instance : m_instances)
        instance.CheckSendable();
}

void CQmNetDataItem::Write(PacketSink& sink) const
{
    const WireForm& form = WireFormOf(m_type);
    SendCount(sink, static_cast<uint32_t>(m_value.size() / form.elementSize), form.countSize);
    Bytes elements = m_value;
    SwapElements(elements, form.elementSize);
    sink.BufferedSend(elements);

    for (const CQmNetData& instance : m_instances)
    {
        sink.Flush();
        instance.WriteItems(sink);
    }
}

uint32_t CQmNetDataItem::FromBuffer(ByteView source)
{
    PayloadSource payload{source};
    PacketDecoding decoding{payload};
    Read(decoding);
    return static_cast<uint32_t>(payload.Position());
}

void CQmNetDataItem::Read(PacketDecoding& decoding)
{
    if (m_type == QmnetDataType::Group)
        ReadInstances(decoding);
    else
        ReadValue(decoding.Source());
}

void CQmNetDataItem::ReadValue(PacketSource& source)
{
    const WireForm& form = WireFormOf(m_type);
    uint64_t size = m_value.size();
    if (form.countSize != 0)
        size = uint64_t{TakeCount(source, form.countSize)} * form.elementSize;

    m_value = Take(source, size);
    SwapElements(m_value, form.elementSize);
    if (m_maxLength != 0 && m_value.size() > m_maxLength)
        throw CQmNetException{source.TooLongMessage(), kNetValueTooLong};
}

void CQmNetDataItem::ReadInstances(PacketDecoding& decoding)
{
    CleanGrpData();
    uint64_t objects = 1;
    for (const auto& member : m_template->m_items)
    {
        const size_t held = member->m_name.size() + member->m_countName.size() + member->m_value.size();
        objects += 1 + held / PacketDecoding::kBytesPerObject;
    }
    const uint16_t count = GetGrpCount();
    const uint64_t start = decoding.Source().Position();
    for (uint16_t made = 0; made < count; ++made)
    {
        decoding.BookInstance(objects);
        m_instances.emplace_back(*m_template).ReadItems(decoding);
        // Instances that take no bytes all take none, and only the bound ends a long group of them: room for as many
        // as it allows is made at once, rather than moving them to ever larger memory while the group grows.
        if (made == 0 && decoding.Source().Position() == start)
            m_instances.reserve(1 + decoding.InstancesAllowed(objects, count - 1));
    }
}

} // namespace omvi
