// Building and deleting elements and attributes.

#include "DOMDocument2.h"

#include "Dom.h"
#include "Tracing.h"
#include "ValueForms.h"

namespace omvi
{
namespace
{

_variant_t StoredForm(const _variant_t& value)
{
    if (value.vt == VT_BSTR)
        return ToVariant(CDOMDocument2::FormatText(FromVariant<std::string>(value), true));
    // The DOM would write a true value as "-1", which no reader takes for a flag.
    return value.vt == VT_BOOL ? ToVariant(ToTypedText(value).text) : value;
}

} // namespace

XmlNode CDOMDocument2::ParentForAppending(const XmlNode& parent)
{
    if (!m_document)
        return {};
    const XmlNode node = parent ? parent : XmlNode{dom::Root(m_document)};
    return IsElement(node) ? XmlNode{} : node;
}

XmlNode CDOMDocument2::InsertDataNode(const XmlNode& parent, const std::string& name, const std::string& namespaceUri)
{
    return Guarded([&] {
        const XmlNode target = name.empty() ? XmlNode{} : ParentForAppending(parent);
        return target ? dom::Append(target, dom::NewElement(m_document, name, namespaceUri)) : XmlNode{};
    });
}

XmlNode CDOMDocument2::AppendElement(const XmlNode& parent, const std::string& name, const _variant_t& value)
{
    return Guarded([&] {
        const XmlNode element = InsertDataNode(parent, name);
        return SetNodeValue(element, value) ? element : XmlNode{};
    });
}

XmlNode CDOMDocument2::AppendElement(const XmlNode& parent, const XmlElement& element)
{
    return Guarded([&] {
        const XmlNode target = element ? ParentForAppending(parent) : XmlNode{};
        return target ? dom::Append(target, element) : XmlNode{};
    });
}

XmlElement CDOMDocument2::CreateElement(const std::string& name, const _variant_t& value)
{
    return Guarded([&] {
        const XmlElement element = dom::NewElement(m_document, name);
        return value.vt == VT_EMPTY || SetNodeValue(element, value) ? element : XmlElement{};
    });
}

bool CDOMDocument2::DeleteNode(const XmlNode& node)
{
    if (!node)
        return false;
    return Guarded([&] {
        XmlNode parent, removed;
        Check(node->get_parentNode(&parent));
        if (parent)
            Check(parent->removeChild(node, &removed));
        return static_cast<bool>(removed);
    });
}

bool CDOMDocument2::SetAttribute(const XmlElement& element, const std::string& name, const _variant_t& value)
{
    return Guarded([&] {
        dom::SetAttribute(element, name, StoredForm(value));
        return true;
    });
}

_variant_t CDOMDocument2::GetAttribute(const XmlElement& element, const std::string& name) const
{
    return Guarded([&] {
        const _variant_t value = dom::Attribute(element, name);
        return value.vt == VT_BSTR ? ToVariant(FormatText(FromVariant<std::string>(value), false)) : value;
    });
}

bool CDOMDocument2::AddInlineSchemaAttribute()
{
    return Guarded([&] {
        const XmlElement root = dom::Root(m_document);
        if (root)
            dom::DeclareDataTypes(root);
        return static_cast<bool>(root);
    });
}

} // namespace omvi
