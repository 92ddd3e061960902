#include "TemplateParser.h"
#include "Wire.h"

#include "Platform/Text.h"
#include "QmNetData.h"

namespace omvi
{
namespace
{

constexpr size_t kDescriptorCountSize = 2;
constexpr size_t kMaxDescriptorSize = 32768;

std::vector<std::string> TakeDescriptorLines(PacketSource& source)
{
    std::vector<std::string> lines = Split(AsText(Take(source, TakeCount(source, kDescriptorCountSize))), '\n');
    lines.pop_back(); // what follows the last line feed is no line
    return lines;
}

} // namespace

uint32_t CQmNetData::GetLengthData() const
{
    uint32_t length = 0;
    for (const auto& item : m_items)
        length += item->GetLengthDataItem();
    return length;
}

std::string CQmNetData::Descriptor() const
{
    std::string text;
    for (const auto& item : m_items)
    {
        const bool isGroup = item->m_type == ItemType::Group;
        text += item->GetType();
        if (item->m_type == ItemType::ByteArray)
            text += std::to_string(item->GetValueLength());
        if (isGroup)
            text += "START " + item->m_countName;
        if (item->GetMaxLen() != 0)
            text += " /M" + std::to_string(item->GetMaxLen());
        text += " #" + item->GetName() + "\n";
        if (isGroup)
            text += (item->m_instances.empty() ? "" : item->m_instances.front().Descriptor()) + "GRPEND\n";
    }
    return text;
}

void CQmNetData::CheckSendable() const
{
    for (const auto& item : m_items)
        item->CheckSendable();
}

void CQmNetData::Write(PacketSink& socket, bool nested)
{
    socket.Flush();
    if (m_raw)
        return WriteRaw(socket, nested);

    CheckSendable();
    if (!nested)
        WriteHeaderAndDescriptor(socket);
    WriteItems(socket);
}

void CQmNetData::WriteRaw(PacketSink& sink, bool nested) const
{
    if (rawPayload.size() < header.payloadLength)
        throw CQmNetException{"CQmNetData::Write: The payload is shorter than its header says.", kNetFailure};
    if (!nested)
        sink.BufferedSend(EncodeHeader(header));
    sink.BufferedSend(ByteView{rawPayload}.first(header.payloadLength));
    sink.Flush();
}

void CQmNetData::WriteHeaderAndDescriptor(PacketSink& sink)
{
    CQmNetDataItem descriptor;
    if (header.descriptorFlag != 0)
    {
        descriptor = CQmNetDataItem{ItemType::SmallBlob, 0, kMaxDescriptorSize};
        descriptor.ReplaceValue(AsBytes(m_items.empty() ? "SD\n" : Descriptor()));
        descriptor.CheckSendable();
        header.descriptorFlag = 1;
    }
    header.payloadLength = descriptor.GetLengthDataItem() + GetLengthData();
    header.version = m_uwNetApiVersion;
    header.revision = m_uwNetApiRevision;

    sink.BufferedSend(EncodeHeader(header));
    descriptor.Write(sink);
}

void CQmNetData::WriteItems(PacketSink& sink) const
{
    for (const auto& item : m_items)
        item->Write(sink);
    sink.Flush();
}

uint32_t CQmNetData::FromRawData(ByteView payload, bool descriptor)
{
    if (m_raw && !descriptor)
        ThrowBadPayload();

    PayloadSource source{payload};
    if (descriptor)
    {
        const std::vector<std::string> lines = TakeDescriptorLines(source);
        m_items.clear();
        TemplateParser{*this, TemplateParser::Received{payload.size()}}.Parse(lines);
    }

    const uint64_t start = source.Position();
    PacketDecoding decoding{source};
    for (const auto& item : m_items)
    {
        // Other revisions send shorter packets, so a payload may end between two items. A group that comes next is
        // decoded all the same: it must have as many instances as its count says.
        const bool nothingArrived = source.Position() == start;
        if (source.AtEnd() && (nothingArrived || item->m_type != ItemType::Group))
            break;
        item->Read(decoding);
    }
    return static_cast<uint32_t>(source.Position() - start);
}

uint32_t CQmNetData::FromRawData(const CQmNetData& raw)
{
    if (m_raw || !raw.m_raw)
        ThrowBadPayload();

    header = raw.header;
    if (header.descriptorFlag != 0)
    {
        PayloadSource source{raw.rawPayload};
        Take(source, TakeCount(source, kDescriptorCountSize));
        header.payloadLength -= static_cast<uint32_t>(source.Position());
    }
    return FromRawData(raw.rawPayload, header.descriptorFlag != 0);
}

bool CQmNetData::Read(PacketSource& queue, bool nested)
{
    try
    {
        if (!nested)
            header = DecodeHeader(Take(queue, CQmNetDataHeader::kWireSize));
        if (m_raw)
        {
            rawPayload.clear(); // keeps its room for the next block of an image
            return queue.ReadExact(rawPayload, header.payloadLength);
        }
        PacketDecoding decoding{queue};
        ReadItems(decoding);
        return true;
    }
    catch (const ReadStopped&)
    {
        return false;
    }
}

void CQmNetData::ReadItems(PacketDecoding& decoding)
{
    for (const auto& item : m_items)
        item->Read(decoding);
}

} // namespace omvi
