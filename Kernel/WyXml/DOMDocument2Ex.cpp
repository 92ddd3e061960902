#include "DOMDocument2Ex.h"

#include "Dom.h"
#include "Tracing.h"
#include "ValueForms.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi
{
namespace
{

template <class Action>
auto Silently(Action action)
{
    return Guarded(action, CDOMDocument2Ex::DumpCOMError);
}

std::string AttributeList(const XmlNode& node)
{
    std::string list;
    for (const XmlNode& attribute : dom::Attributes(node))
        list +=
            Format("%s %s=\"%s\"", list.empty() ? "" : " ", dom::Name(attribute).c_str(), dom::Text(attribute).c_str());
    return list;
}

} // namespace

void CDOMDocument2Ex::DumpCOMError(const ComError&)
{
    // Else the DOM's account of this error could turn up in the dump of a later one.
    SetErrorInfo(0, nullptr);
}

HRESULT CDOMDocument2Ex::LoadXML(const std::string& text)
{
    return (GetDocument() || SetUp()) && LoadXmlText(*GetDocument(), ToWide(text)) ? S_OK : E_FAIL;
}

HRESULT CDOMDocument2Ex::CreateXPATH(const std::string& path, const _variant_t& value, const XmlNode& context)
{
    std::vector<std::string> steps = omvi::Split(TrimLeft(path, "/"), '/');
    if (!GetDocument() && !SetUp())
        return E_FAIL;

    XmlNode start = context;
    if (!context)
    {
        if (const HRESULT result = ProvideRoot(steps.front()); FAILED(result))
            return result;
        start = GetDocumentElement();
        steps.erase(steps.begin());
    }
    else if (!GetDocumentElement())
        return E_INVALIDARG;

    for (auto existing = static_cast<unsigned>(steps.size()); existing > 0; --existing)
        if (const XmlNode node = selectSingleNodeEx(Join(steps, '/', existing), start))
            return CreateSteps(node, std::span{steps}.subspan(existing), value);
    return CreateSteps(start, steps, value);
}

HRESULT CDOMDocument2Ex::ProvideRoot(const std::string& name)
{
    if (const XmlElement root = GetDocumentElement())
        return EqualsIgnoreCase(GetNodeName(root), name) ? S_OK : E_INVALIDARG;
    if (!Create(name))
        return E_FAIL;
    AddInlineSchemaAttribute();
    return S_OK;
}

HRESULT CDOMDocument2Ex::CreateSteps(XmlNode node, std::span<const std::string> steps, const _variant_t& value)
{
    if (std::ranges::any_of(steps, &std::string::empty))
        return E_INVALIDARG;
    for (const std::string& step : steps)
    {
        if (step.starts_with('@'))
            return SetAttribute(node, step.substr(1), value) ? S_OK : E_FAIL;
        node = AppendElement(node, CreateElement(step));
        if (!node)
            return E_FAIL;
    }
    return SetNodeValue(node, value) ? S_OK : E_FAIL;
}

XmlNode CDOMDocument2Ex::selectSingleNodeEx(const std::string& xpath, const XmlNode& context) const
{
    if (GetDocument())
        return context ? Silently([&] { return dom::SelectNode(context, xpath); }) : selectSingleNode(xpath);
    Trace("   Warning: CDOMDocument2Ex::selectSingleNodeEx() document not initialized.\n");
    return {};
}

XmlNodeList CDOMDocument2Ex::selectNodesEx(const std::string& xpath, const XmlNode& context) const
{
    if (GetDocument())
        return context ? Silently([&] { return dom::SelectNodes(context, xpath); }) : selectNodes(xpath);
    Trace("   Warning: CDOMDocument2Ex::selectNodesEx() document not initialized.\n");
    return {};
}

bool CDOMDocument2Ex::GetAttributeValue(const XmlElement& element, const std::string& name, _variant_t& value) const
{
    if (!element)
        return false;
    return Silently([&] {
        value = dom::Attribute(element, name);
        if (value.vt == VT_BSTR)
            value = ToVariant(FormatText(FromVariant<std::string>(value), false));
        return value.vt != VT_NULL;
    });
}

bool CDOMDocument2Ex::GetAttributeLong(const XmlElement& element, const std::string& name, long& value) const
{
    _variant_t text;
    return StoreOrZero(GetAttributeValue(element, name, text) ? VariantToLong(text) : std::nullopt, value);
}

bool CDOMDocument2Ex::GetAttributeBool(const XmlElement& element, const std::string& name, BOOL& value) const
{
    _variant_t text;
    return StoreOrZero(GetAttributeValue(element, name, text) ? VariantToBool(text) : std::nullopt, value);
}

bool CDOMDocument2Ex::GetAttributeString(const XmlElement& element, const std::string& name, std::string& text) const
{
    _variant_t value;
    if (!GetAttributeValue(element, name, value))
        return false;
    text = FormatText(FromVariant<std::string>(value), false);
    return true;
}

std::string CDOMDocument2Ex::GetFormattedOutput(const XmlNode& node)
{
    std::string text;
    GetFormattedOutputNode(node, 0, text);
    return text;
}

void CDOMDocument2Ex::GetFormattedOutputNode(const XmlNode& node, int indent, std::string& text)
{
    if (!node)
        return;
    Silently([&] {
        if (dom::Type(node) == NODE_TEXT)
        {
            text += Indentation(indent) + dom::Value(node) + "\r\n";
            return;
        }
        const std::vector<XmlNode> children = dom::Children(node);
        text += Indentation(indent) + "<" + dom::Name(node) + AttributeList(node) +
                (children.empty() ? " />\r\n" : ">\r\n");
        for (const XmlNode& child : children)
            GetFormattedOutputNode(child, indent + 1, text);
        if (!children.empty())
            text += Indentation(indent) + "</" + dom::Name(node) + ">\r\n";
    });
}

void CDOMDocument2Ex::Split(const std::string& text, char separator, std::vector<std::string>& parts)
{
    std::ranges::move(omvi::Split(text, separator), std::back_inserter(parts));
}

std::string CDOMDocument2Ex::Join(const std::vector<std::string>& parts, char separator, unsigned count)
{
    std::string text;
    for (size_t index = 0; index < count && index < parts.size(); ++index)
    {
        text += parts[index];
        if (index + 1 < count)
            text += separator;
    }
    return text;
}

} // namespace omvi
