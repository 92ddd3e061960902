#include "Session/TemplateCatalogue.h"

#include "Platform/Com.h"
#include "Platform/File.h"
#include "Platform/Text.h"
#include "Session/BuiltInTemplates.h"
#include "WyQN3ECtl.h"
#include "WyXml.h"

#include <algorithm>

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kVersion = 1;
constexpr uint16_t kOldRevision = 14;
constexpr uint16_t kBuiltInRevision = 15; ///< Also the first that knows descriptors.

std::vector<std::string> Lines(const PacketTemplate& layout)
{
    return Split(ReplaceAll(layout.lines, "; ", ";"), ';');
}

std::vector<std::string> LoadOverrideTemplate(const CDOMDocument2& file, uint16_t function, uint16_t version,
                                              uint16_t revision)
{
    const XmlNodeList nodes =
        file.selectNodes(Format("//NETAPI_%d_%d/FUNCTIONS/FUNCTION_0X%04X/LINES/LINE", version, revision, function));
    std::vector<std::string> lines;
    for (const XmlNode& node : NodesOf(nodes))
        if (std::string line; file.GetNodeValueString(node, line) && !line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace

bool HasDescriptor(uint16_t function)
{
    constexpr std::pair<uint16_t, uint16_t> kWithout[] = {
        {0x2001, 0x200D}, {0x204E, 0x2051}, {0x2058, 0x2059}, {0x205C, 0x205D}, {0x20C6, 0x20DC},
        {0x2132, 0x2133}, {0x2238, 0x223C}, {0x8000, 0x8006}, {0xF000, 0xF000},
    };
    return std::ranges::none_of(kWithout,
                                [&](auto range) { return range.first <= function && function <= range.second; });
}

TemplateCatalogue::TemplateCatalogue(std::string overrideFolder) : m_overrideFolder{std::move(overrideFolder)}
{
    for (const PacketTemplate& layout : FixedTemplates())
        m_templates[layout.function] = Lines(layout);
    LoadTemplates(kVersion, kBuiltInRevision);
    m_confirmed = false;
}

void TemplateCatalogue::AdoptDeviceVersion(uint16_t version, uint16_t revision)
{
    const std::lock_guard lock{m_mutex};
    if (version == m_version && revision == m_revision)
        m_confirmed = true;
    else if (!m_confirmed)
        LoadTemplates(version, revision);
    else
        throw CQmNetException{"Wrong NetApi version", QN3E_E_API_VERSION};
}

CQmNetData TemplateCatalogue::Build(uint16_t function) const
{
    const std::lock_guard lock{m_mutex};
    // The header's version is process-wide, and a status-port session may have set another one since the last packet.
    CQmNetData::m_uwNetApiVersion = m_version;
    CQmNetData::m_uwNetApiRevision = m_revision;
    return LayOut(function, UseDescriptor(function));
}

CQmNetData TemplateCatalogue::Decode(const CQmNetData& raw, uint16_t function) const
{
    const bool described = raw.header.descriptorFlag != 0;
    CQmNetData packet;
    if (!described)
    {
        const std::lock_guard lock{m_mutex};
        packet = LayOut(function, false);
    }
    packet.FromRawData(raw.rawPayload, described);
    return packet;
}

void TemplateCatalogue::LoadTemplates(uint16_t version, uint16_t revision)
{
    if (version != kVersion || (revision != kOldRevision && revision != kBuiltInRevision))
        return;

    const std::string overrideFile = m_overrideFolder + Format("NetApi_%d_%d.xml", version, revision);
    if (FileExists(overrideFile))
    {
        LoadOverrideFile(overrideFile, version, revision);
        m_revision = revision;
    }
    else
    {
        for (const PacketTemplate& layout : RevisionTemplates())
            m_templates[layout.function] = Lines(layout);
        m_revision = kBuiltInRevision;
    }
    m_version = version;
    m_confirmed = true;
}

void TemplateCatalogue::LoadOverrideFile(const std::string& path, uint16_t version, uint16_t revision)
{
    const ComApartment apartment;
    CDOMDocument2 file;
    file.Load(path);
    for (const PacketTemplate& layout : RevisionTemplates())
        m_templates[layout.function] = LoadOverrideTemplate(file, layout.overriddenAs, version, revision);
}

bool TemplateCatalogue::UseDescriptor(uint16_t function) const
{
    return m_confirmed && m_revision >= kBuiltInRevision && HasDescriptor(function);
}

CQmNetData TemplateCatalogue::LayOut(uint16_t function, bool descriptor) const
{
    static const std::vector<std::string> kNoLines;
    const auto found = m_templates.find(function);
    CQmNetData packet;
    packet.FromMemTemplate(function, found == m_templates.end() ? kNoLines : found->second, descriptor);
    return packet;
}

} // namespace omvi::ctl
