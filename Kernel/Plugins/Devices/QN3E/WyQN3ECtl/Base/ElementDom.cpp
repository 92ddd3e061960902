#include "Base/ElementDom.h"

#include "Platform/Com.h"
#include "Platform/Variant.h"

namespace omvi::ctl
{
namespace
{

void AppendNode(const XmlNode& parent, IXMLDOMNode* child)
{
    XmlNode appended;
    Check(parent->appendChild(child, &appended));
}

} // namespace

void WriteElement(CDOMDocument2& document, const XmlElement& target, const Element& element)
{
    for (const auto& [name, value] : element.attributes)
        if (!document.SetAttribute(target, name, ToVariant(XmlSafe(value))))
            throw ComError{E_FAIL};
    if (!element.text.empty())
    {
        ComPtr<IXMLDOMText> text;
        Check(document.GetDocument()->createTextNode(ToBstr(XmlSafe(element.text)), text.GetAddressOf()));
        AppendNode(target, text.Get());
    }
    for (const Element& child : element.children)
        WriteElement(document, AppendChild(document, target, child.name), child);
}

XmlElement AppendChild(CDOMDocument2& document, const XmlNode& parent, const std::string& name)
{
    const XmlElement child = document.CreateElement(name);
    if (!parent || !child)
        throw ComError{E_FAIL};
    AppendNode(parent, child);
    return child;
}

Element ReadElement(const CDOMDocument2& document, const XmlNode& node)
{
    Element element{CDOMDocument2::GetNodeName(node)};
    XmlNodeList attributes;
    Check(node->selectNodes(ToBstr("@*"), &attributes));
    for (const XmlNode& attribute : NodesOf(attributes))
    {
        const std::string name = CDOMDocument2::GetNodeName(attribute);
        if (const _variant_t value = document.GetAttribute(node, name); value.vt == VT_BSTR)
            element.Set(name, FromVariant<std::string>(value));
    }
    return element;
}

bool SaveAsDocument(const Element& root, const std::string& path)
{
    const ComApartment apartment;
    return SUCCEEDED(ComBoundary([&] {
        CDOMDocument2 document;
        if (!document.Create(root.name))
            return E_FAIL;
        WriteElement(document, document.GetDocumentElement(), root);
        return document.Save(path) ? S_OK : E_FAIL;
    }));
}

} // namespace omvi::ctl
