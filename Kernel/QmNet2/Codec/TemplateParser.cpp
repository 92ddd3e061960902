#include "TemplateParser.h"
#include "Wire.h"

#include "Platform/Text.h"
#include "QmNetData.h"

#include <algorithm>

namespace omvi
{
namespace
{

enum class Meaning
{
    Value,
    File,
    GroupStart,
    GroupEnd,
    Timeout,
    NoData,
};

struct Keyword
{
    std::string_view prefix;
    Meaning meaning;
    ItemType type = ItemType::None;
};

/// The first one with which a line starts decides.
constexpr Keyword kKeywords[] = {
    {"PARAM-TIMEOUT", Meaning::Timeout},
    {"FILE_SDW", Meaning::File, ItemType::SmallBlobDWord},
    {"FILE_SW", Meaning::File, ItemType::SmallBlobWord},
    {"FILE_S", Meaning::File, ItemType::SmallBlob},
    {"FILE_W", Meaning::File, ItemType::BlobWord},
    {"FILE", Meaning::File, ItemType::Blob},
    {"GRPSTART", Meaning::GroupStart},
    {"GRPEND", Meaning::GroupEnd},
    {"SBLOBDW", Meaning::Value, ItemType::SmallBlobDWord},
    {"SBLOBW", Meaning::Value, ItemType::SmallBlobWord},
    {"SBLOB", Meaning::Value, ItemType::SmallBlob},
    {"BLOBW", Meaning::Value, ItemType::BlobWord},
    {"BLOB", Meaning::Value, ItemType::Blob},
    {"DATE", Meaning::Value, ItemType::Date},
    {"TIME", Meaning::Value, ItemType::Time},
    {"DW", Meaning::Value, ItemType::DWord},
    {"ID", Meaning::Value, ItemType::Id},
    {"W", Meaning::Value, ItemType::Word},
    {"SD", Meaning::NoData},
    {"S", Meaning::Value, ItemType::String},
    {"BS", Meaning::Value, ItemType::ByteString},
    {"BA", Meaning::Value, ItemType::ByteArray},
};

/// Decoding and freeing groups recurses, and a descriptor has room for thousands of levels.
constexpr int kMaxReceivedGroupDepth = 8;

/// Each instance of a group holds a copy of its members' names.
constexpr size_t kMaxReceivedLineLength = 999;

/// By how much the byte arrays of a descriptor may together exceed the payload, which need not fill them all.
constexpr uint64_t kUnfilledArrayBytes = 65536;

[[noreturn]] void ThrowInvalidKeyword(const TemplateLine& line)
{
    throw CQmNetException{"IniFile: Invalid data type: " + std::string{line.keyword}, kNetBadTemplate};
}

const Keyword& FindKeyword(const TemplateLine& line)
{
    for (const Keyword& keyword : kKeywords)
        if (line.keyword.starts_with(keyword.prefix))
            return keyword;
    ThrowInvalidKeyword(line);
}

uint32_t ParseSize(std::string_view text, uint32_t absent)
{
    const bool hasDigits = !text.empty() && text[0] >= '0' && text[0] <= '9';
    return hasDigits ? static_cast<uint32_t>(LeadingInt(text)) : absent;
}

} // namespace

TemplateParser::TemplateParser(CQmNetData& packet, std::optional<Received> received)
    : m_packet{packet}, m_received{received}, m_target{&packet}
{
}

void TemplateParser::Parse(const std::vector<std::string>& lines)
{
    for (const std::string& text : lines)
    {
        if (m_received && text.size() > kMaxReceivedLineLength)
            ThrowBadPayload();
        if (const TemplateLine line = SplitTemplateLine(text); !line.keyword.empty())
            ParseLine(line);
    }
}

void TemplateParser::ParseLine(const TemplateLine& line)
{
    const Keyword& keyword = FindKeyword(line);
    switch (keyword.meaning)
    {
    case Meaning::Value:
        AddValue(line, keyword.type, line.keyword.substr(keyword.prefix.size()));
        break;
    case Meaning::File:
        AddFile(line, keyword.type);
        break;
    case Meaning::GroupStart:
        OpenGroup(line);
        break;
    case Meaning::GroupEnd:
        m_target = &m_packet;
        m_groupDepth = 0;
        break;
    case Meaning::Timeout:
        m_packet.m_replyTimeout = static_cast<uint32_t>(LeadingInt(line.value));
        break;
    case Meaning::NoData:
        break;
    }
}

void TemplateParser::AddValue(const TemplateLine& line, Type type, std::string_view sizeText)
{
    CQmNetDataItem item{type, InitialCount(type, sizeText), 0};
    if (!line.value.empty())
        SetTemplateValue(item, line.value);
    Append(line, item);
}

uint32_t TemplateParser::InitialCount(Type type, std::string_view sizeText)
{
    if (type == Type::String || type == Type::ByteString)
        return m_received ? 0 : ParseSize(sizeText, 0);
    if (type != Type::ByteArray)
        return 0;

    const uint32_t size = ParseSize(sizeText, 1);
    m_arrayBytes += size;
    if (m_received && (size > m_received->payloadSize || m_arrayBytes > m_received->payloadSize + kUnfilledArrayBytes))
        ThrowBadPayload();
    return size;
}

void TemplateParser::AddFile(const TemplateLine& line, Type type)
{
    if (m_received)
        ThrowInvalidKeyword(line);
    Bytes elements = ReadTemplateFile(line.value);
    SwapElements(elements, WireFormOf(type).elementSize);
    Append(line, {type, 0, 0}).ReplaceValue(elements);
}

void TemplateParser::OpenGroup(const TemplateLine& line)
{
    if (line.value.empty())
        throw CQmNetException{"MakeItems: Groups need an entry for group count!", kNetWrongType};
    if (m_received && ++m_groupDepth > kMaxReceivedGroupDepth)
        ThrowBadPayload();

    const CQmNetDataItem& countItem = m_packet[line.value];
    const std::shared_ptr<CQmNetData> members = CQmNetData::NewGroupTemplate();
    CQmNetDataItem& group = Append(line, {Type::Group, 0, 0});
    group.m_countName = line.value;
    group.m_countItem = &countItem;
    group.m_template = members;
    m_target = members.get();
}

CQmNetDataItem& TemplateParser::Append(const TemplateLine& line, const CQmNetDataItem& item)
{
    CQmNetDataItem& added = *m_target->m_items.emplace_back(std::make_unique<CQmNetDataItem>(item));
    added.SetName(line.name);
    added.SetMaxLen(line.maxLength);
    return added;
}

} // namespace omvi
