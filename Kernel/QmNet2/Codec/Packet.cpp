#include "Logging.h"
#include "TemplateParser.h"

#include "QmNetData.h"

#include <utility>

namespace omvi
{

std::atomic<uint16_t> CQmNetData::m_uwNetApiVersion = 0;
std::atomic<uint16_t> CQmNetData::m_uwNetApiRevision = 0;
std::atomic<uint32_t> CQmNetData::m_udwNetworkTimeout = 10000;

CQmNetData::CQmNetData()
{
    if (m_uwNetApiVersion != 0 && m_uwNetApiRevision != 0)
    {
        header.version = m_uwNetApiVersion;
        header.revision = m_uwNetApiRevision;
    }
}

CQmNetData::CQmNetData(const CQmNetData& other)
{
    Assign(other);
}

CQmNetData& CQmNetData::operator=(const CQmNetData& other)
{
    return *this = CQmNetData{other};
}

CQmNetData::CQmNetData(CQmNetData&& other) noexcept = default;
CQmNetData& CQmNetData::operator=(CQmNetData&& other) noexcept = default;
CQmNetData::~CQmNetData() = default;

void CQmNetData::Assign(const CQmNetData& other)
{
    header = other.header;
    rawPayload = other.rawPayload;
    m_answer = other.m_answer;
    m_raw = other.m_raw;
    m_replyTimeout = other.m_replyTimeout;
    for (const auto& item : other.m_items)
    {
        auto copy = std::make_unique<CQmNetDataItem>(*item);
        if (!copy->m_countName.empty())
            copy->m_countItem = &(*this)[copy->m_countName];
        m_items.push_back(std::move(copy));
    }
}

std::shared_ptr<CQmNetData> CQmNetData::NewGroupTemplate()
{
    auto members = std::make_shared<CQmNetData>();
    members->BeginTemplate();
    return members;
}

void CQmNetData::BeginTemplate()
{
    rawPayload = {};
    m_raw = false;
    m_items.clear();
}

void CQmNetData::FromMemTemplate(uint16_t functionId, const std::vector<std::string>& lines, bool descriptor)
{
    if (lines.empty())
        throw CQmNetException{"Invalid function", kNetBadTemplate};

    BeginTemplate();
    header.functionId = functionId;
    header.descriptorFlag = descriptor;
    try
    {
        MakeItems(lines);
    }
    catch (...)
    {
        LogError("FromMemTemplate( WORD, CStringArray&, BOOL ) caught unknown exception. Ignoring!");
    }
}

void CQmNetData::FromMemTemplate(uint16_t functionId, const char* const* lines, uint32_t count, bool descriptor)
{
    BeginTemplate();
    header.functionId = functionId;
    header.descriptorFlag = descriptor;
    try
    {
        const std::vector<std::string> given(lines, lines + count);
        if (!descriptor)
            return MakeItems(given);

        MakeItems({"S #Descriptor"});
        MakeItems(given);
        std::string text;
        for (const std::string& line : given)
            text += line + "\n";
        (*this)["Descriptor"].SetData(text);
    }
    catch (...)
    {
        LogError("FromMemTemplate( WORD, const char**, int, BOOL ) caught unknown exception. Ignoring!");
    }
}

void CQmNetData::MakeItems(const std::vector<std::string>& lines)
{
    TemplateParser{*this}.Parse(lines);
}

const CQmNetDataItem* CQmNetData::Find(std::string_view name) const
{
    for (auto item = m_items.rbegin(); item != m_items.rend() && !name.empty(); ++item)
        if ((*item)->GetName() == name)
            return item->get();
    return nullptr;
}

const CQmNetDataItem& CQmNetData::operator[](std::string_view name) const
{
    if (const CQmNetDataItem* item = Find(name))
        return *item;
    throw CQmNetException{"CQmNetData::operator[]: Name not found: " + std::string{name}, kNetBadTemplate};
}

CQmNetDataItem& CQmNetData::operator[](std::string_view name)
{
    return const_cast<CQmNetDataItem&>(std::as_const(*this)[name]);
}

std::vector<CQmNetData>& CQmNetData::SetGrp(std::string_view groupName, std::string_view countName, uint16_t count)
{
    CQmNetDataItem& group = (*this)[groupName];
    CQmNetDataItem& countItem = (*this)[countName];
    group.Require({CQmNetDataItem::QmnetDataType::Group}, "SetGrp: Invalid data type");
    countItem.SetData(count);
    group.m_instances.assign(count, *group.m_template);
    return group.m_instances;
}

const std::vector<CQmNetData>& CQmNetData::GetGrp(std::string_view groupName, std::string_view countName) const
{
    const CQmNetDataItem& group = (*this)[groupName];
    (*this)[countName]; // throws when it is missing
    return group.GetGrpData();
}

std::vector<CQmNetData>& CQmNetData::GetGrp(std::string_view groupName, std::string_view countName)
{
    return const_cast<std::vector<CQmNetData>&>(std::as_const(*this).GetGrp(groupName, countName));
}

uint32_t CQmNetData::GetTotalTimeoutReply() const
{
    return m_replyTimeout + m_udwNetworkTimeout;
}

uint32_t CQmNetData::GetTotalTimeoutReplySeconds() const
{
    return GetTotalTimeoutReply() / 1000;
}

uint32_t CQmNetData::GetNetworkTimeout()
{
    return m_udwNetworkTimeout;
}

void CQmNetData::SetNetworkTimeout(uint32_t milliseconds)
{
    m_udwNetworkTimeout = milliseconds;
}

} // namespace omvi
