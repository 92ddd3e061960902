#include "Base/CommandDocument.h"

#include "Base/ElementDom.h"

namespace omvi::ctl
{

std::string CommandDocument::Text(const std::string& xpath) const
{
    std::string text;
    m_parser.SelectString(xpath, text);
    return text;
}

std::optional<Element> CommandDocument::Select(const std::string& xpath) const
{
    const CDOMDocument2& document = *m_parser.GetXMLDoc();
    const XmlNode node = document.selectSingleNode(xpath);
    return node ? std::optional{ReadElement(document, node)} : std::nullopt;
}

std::vector<Element> CommandDocument::SelectAll(const std::string& xpath) const
{
    const CDOMDocument2& document = *m_parser.GetXMLDoc();
    std::vector<Element> elements;
    for (const XmlNode& node : NodesOf(document.selectNodes(xpath)))
        elements.push_back(ReadElement(document, node));
    return elements;
}

std::vector<std::string> CommandDocument::ChildNames(const std::string& xpath) const
{
    std::vector<std::string> names;
    for (const XmlNode& node : NodesOf(m_parser.GetXMLDoc()->selectNodes(xpath + "/*")))
        names.push_back(CDOMDocument2::GetNodeName(node));
    return names;
}

void CommandDocument::Append(const std::string& path, const Element& child)
{
    WriteElement(Dom(), AppendChild(Dom(), Provide(path), child.name), child);
}

void CommandDocument::Extend(const std::string& path, const Element& content)
{
    WriteElement(Dom(), Provide(path), content);
}

void CommandDocument::Update(const std::string& path, const Element& content)
{
    for (const Element& child : content.children)
        if (const XmlNode old = Dom().selectSingleNode("(" + path + ")[1]/" + child.name))
            Dom().DeleteNode(old);
    Extend(path, content);
}

XmlNode CommandDocument::Provide(const std::string& path)
{
    if (XmlNode node = Dom().selectSingleNode(path))
        return node;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash < 2)
        throw std::invalid_argument{"the document has no " + path};
    return AppendChild(Dom(), Provide(path.substr(0, slash)), path.substr(slash + 1));
}

} // namespace omvi::ctl
