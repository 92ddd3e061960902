#pragma once

#include "TemplateLine.h"

#include <optional>

namespace omvi
{

/// Appends the items of a template to a packet.
class TemplateParser
{
public:
    /// Marks the template as a peer's descriptor, which may open no file and claim little more memory than it sent.
    struct Received
    {
        size_t payloadSize;
    };

    explicit TemplateParser(CQmNetData& packet, std::optional<Received> received = {});

    void Parse(const std::vector<std::string>& lines);

private:
    using Type = CQmNetDataItem::QmnetDataType;

    void ParseLine(const TemplateLine& line);
    void AddValue(const TemplateLine& line, Type type, std::string_view sizeText);
    void AddFile(const TemplateLine& line, Type type);
    void OpenGroup(const TemplateLine& line);
    uint32_t InitialCount(Type type, std::string_view sizeText);
    CQmNetDataItem& Append(const TemplateLine& line, const CQmNetDataItem& item);

    CQmNetData& m_packet;
    std::optional<Received> m_received;
    CQmNetData* m_target; ///< The packet, or the template of the open group.
    int m_groupDepth = 0;
    uint64_t m_arrayBytes = 0;
};

} // namespace omvi
