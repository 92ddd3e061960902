#include "XmlView.h"

#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/Variant.h"

namespace omvi
{

XmlView XmlView::Parse(const std::string& text)
{
    CDOMDocument2Ex document;
    return SUCCEEDED(document.LoadXML(text)) ? XmlView{document.GetDocumentElement()} : XmlView{};
}

XmlView XmlView::Load(const std::string& path)
{
    CDOMDocument2 document;
    return document.Load(path) ? XmlView{document.GetDocumentElement()} : XmlView{};
}

std::string XmlView::Name() const
{
    return CDOMDocument2::GetNodeName(m_element);
}

std::string XmlView::Content() const
{
    _bstr_t text;
    if (m_element)
        Check(m_element->get_text(text.GetAddress()));
    return FromBstr(text.GetBSTR());
}

std::string XmlView::Xml() const
{
    return m_element ? ToAnsi(XmlOf(*m_element)) : "";
}

XmlView XmlView::Child(const std::string& xpath) const
{
    XmlNode node;
    if (m_element)
        Check(m_element->selectSingleNode(ToBstr(xpath), &node));
    return XmlView{node};
}

std::vector<XmlView> XmlView::Children(const std::string& xpath) const
{
    std::vector<XmlView> children;
    if (!m_element)
        return children;
    XmlNodeList nodes;
    Check(m_element->selectNodes(ToBstr(xpath), &nodes));
    for (XmlNode node; nodes->nextNode(&node) == S_OK && node;)
        children.emplace_back(node);
    return children;
}

XmlView XmlView::ChildWith(const std::string& xpath, const std::string& attribute, const std::string& value) const
{
    for (const XmlView& child : Children(xpath))
        if (child.Attribute(attribute) == value)
            return child;
    return {};
}

std::optional<std::string> XmlView::Attribute(const std::string& name) const
{
    _variant_t value;
    if (!CDOMDocument2Ex{}.GetAttributeValue(m_element, name, value))
        return std::nullopt;
    return FromVariant<std::string>(value);
}

std::string XmlView::Text(const std::string& name) const
{
    return Attribute(name).value_or("");
}

long XmlView::Number(const std::string& name) const
{
    return LeadingInt(Text(name));
}

bool XmlView::Flag(const std::string& name) const
{
    const std::string text = Text(name);
    return text == "1" || EqualsIgnoreCase(text, "true");
}

} // namespace omvi
