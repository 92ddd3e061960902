#include "Base/ElementDom.h"

#include "Platform/Boundary.h"
#include "Platform/Com.h"
#include "Platform/Variant.h"

#include <functional>

namespace omvi::ctl
{
namespace
{

void AppendNode(const XmlNode& parent, IXMLDOMNode* child)
{
    XmlNode appended;
    Check(parent->appendChild(child, &appended));
}

/// Makes a document with this root and hands it to `use`, from any thread. False when either fails.
bool WithDocument(const Element& root, const std::function<bool(CDOMDocument2&)>& use)
{
    const ComApartment apartment;
    return ExportBoundary(false, [&] {
        CDOMDocument2 document;
        if (!document.Create(root.name))
            return false;
        WriteElement(document, document.GetDocumentElement(), root);
        return use(document);
    });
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
        if (std::string value; document.GetNodeValueString(attribute, value))
            element.Set(CDOMDocument2::GetNodeName(attribute), std::move(value));
    return element;
}

bool SaveAsDocument(const Element& root, const std::string& path)
{
    return WithDocument(root, [&](CDOMDocument2& document) { return document.Save(path); });
}

std::string XmlText(const Element& element)
{
    _bstr_t xml;
    WithDocument(element, [&](CDOMDocument2& document) {
        return SUCCEEDED(document.GetDocumentElement()->get_xml(xml.GetAddress()));
    });
    return FromBstr(xml);
}

} // namespace omvi::ctl
