// The values of nodes and of their named children.

#include "DOMDocument2.h"

#include "Dom.h"
#include "SchemaTypes.h"
#include "Tracing.h"
#include "ValueForms.h"

#include "Platform/Text.h"

#include <algorithm>

namespace omvi
{
namespace
{

struct Escape
{
    std::string_view plain;
    std::string_view escaped;
};

constexpr Escape kEscapes[] = {{"\r\n", "||r|n||"}, {"\n", "||n||"}, {"'", "&#x27;"}};

struct SchemaConversion
{
    SOMITEMTYPE declared;
    VARTYPE type;
};

// The type int is not among them: its readers expect a text.
constexpr SchemaConversion kSchemaConversions[] = {
    {SOMITEM_DATATYPE_BOOLEAN, VT_BOOL},
    {SOMITEM_DATATYPE_BYTE, VT_I4},
    {SOMITEM_DATATYPE_INTEGER, VT_I4},
    {SOMITEM_DATATYPE_LONG, VT_I4},
    {SOMITEM_DATATYPE_NEGATIVEINTEGER, VT_I4},
    {SOMITEM_DATATYPE_NONNEGATIVEINTEGER, VT_I4},
    {SOMITEM_DATATYPE_NONPOSITIVEINTEGER, VT_I4},
    {SOMITEM_DATATYPE_SHORT, VT_I4},
    {SOMITEM_DATATYPE_DATE, VT_DATE},
    {SOMITEM_DATATYPE_DATETIME, VT_DATE},
    {SOMITEM_DATATYPE_TIME, VT_DATE},
    {SOMITEM_DATATYPE_DECIMAL, VT_R4},
    {SOMITEM_DATATYPE_DOUBLE, VT_R4},
    {SOMITEM_DATATYPE_FLOAT, VT_R4},
    {SOMITEM_DATATYPE_NORMALIZEDSTRING, VT_BSTR},
    {SOMITEM_DATATYPE_STRING, VT_BSTR},
    {SOMITEM_DATATYPE_POSITIVEINTEGER, VT_UI4},
    {SOMITEM_DATATYPE_UNSIGNEDBYTE, VT_UI4},
    {SOMITEM_DATATYPE_UNSIGNEDINT, VT_UI4},
    {SOMITEM_DATATYPE_UNSIGNEDLONG, VT_UI4},
    {SOMITEM_DATATYPE_UNSIGNEDSHORT, VT_UI4},
};

/// A `DATE` on this day is a bare time.
constexpr char kDayZero[] = "1899-12-30T";

std::string UrlOf(const XmlDocument& document)
{
    _bstr_t url;
    if (document)
        document->get_url(url.GetAddress());
    return FromBstr(url);
}

bool IsChildName(const std::string& name)
{
    return !name.empty() && name.find('/') == name.npos;
}

XmlNode FindChild(const XmlNode& parent, const std::string& name)
{
    return IsChildName(name) ? Guarded([&] { return dom::SelectNode(parent, name); }) : XmlNode{};
}

} // namespace

std::string CDOMDocument2::FormatText(const std::string& text, bool encode)
{
    std::string result = text;
    for (const auto& [plain, escaped] : kEscapes)
        result = encode ? ReplaceAll(result, plain, escaped) : ReplaceAll(result, escaped, plain);
    return result;
}

bool CDOMDocument2::SetNodeValue(const XmlNode& node, const _variant_t& value)
{
    if (!node || HasChildElements(node))
        return false;
    const auto [dataType, text] = ToTypedText(value);
    if (m_validated)
        dom::SetText(node, text);
    else
        dom::SetTypedText(node, text, dataType);
    return true;
}

bool CDOMDocument2::SetNodeValueString(const XmlNode& node, const std::string& text)
{
    return SetNodeValue(node, ToVariant(FormatText(text, true)));
}

bool CDOMDocument2::SetNodeValueLong(const XmlNode& node, long value)
{
    return SetNodeValue(node, _variant_t{value});
}

bool CDOMDocument2::SetNodeValueBool(const XmlNode& node, BOOL value)
{
    return SetNodeValue(node, _variant_t{value != FALSE});
}

bool CDOMDocument2::GetSingleNodeValue(const XmlNode& node, _variant_t& value)
{
    return Guarded([&] {
        const std::vector<XmlNode> children = dom::Children(node);
        if (children.empty())
            value = ToVariant(dom::Text(node));
        for (const XmlNode& child : children)
            if (dom::Type(child) == NODE_TEXT)
                value = ToVariant(dom::Text(child));
        return true;
    });
}

bool CDOMDocument2::GetNodeValue(const XmlNode& node, _variant_t& value) const
{
    if (!node || !GetSingleNodeValue(node, value))
        return false;
    try
    {
        return dom::Type(node) == NODE_TEXT ||
               (m_validated ? ApplySchemaType(node, value) : ApplyDataType(node, value));
    }
    catch (const ComError& error)
    {
        Trace(Format("CDOMDocument2::GetNodeValue() catched exception!\nXML: %s\nXSD: %s\n", UrlOf(m_document).c_str(),
                     UrlOf(m_schema).c_str()));
        TraceComError(error);
        return false;
    }
}

bool CDOMDocument2::ApplySchemaType(const XmlNode& node, _variant_t& value) const
{
    const auto declared = DeclaredType(m_schemaCache, m_validatedNamespace, m_schema, dom::Name(node));
    if (!declared)
        return ChangeType(value, VT_BSTR);

    const auto conversion = std::ranges::find(kSchemaConversions, *declared, &SchemaConversion::declared);
    if (conversion == std::end(kSchemaConversions))
    {
        Trace(declared == SOMITEM_COMPLEXTYPE ? "SOMITEM_COMPLEXTYPE\n" : Format("Typ dezimal: %d\n", *declared));
        return true;
    }
    if (conversion->type == VT_DATE)
        return ParseDate((declared == SOMITEM_DATATYPE_TIME ? kDayZero : "") + FromVariant<std::string>(value), value);
    return ChangeType(value, conversion->type);
}

bool CDOMDocument2::ApplyDataType(const XmlNode& node, _variant_t& value)
{
    const std::string dataType = dom::DataType(node);
    if (dataType == "boolean")
        return ChangeType(value, VT_BOOL);
    if (dataType == "int")
        return ChangeType(value, VT_I4);
    if (dataType == "dateTime")
        return ParseDate(FromVariant<std::string>(value), value);
    return true;
}

bool CDOMDocument2::ParseDate(const std::string& text, _variant_t& value)
{
    const auto date = ParseXmlDate(text);
    if (date)
        value = ToVariant(OleDate{*date});
    return date.has_value();
}

bool CDOMDocument2::GetNodeValueString(const XmlNode& node, std::string& text) const
{
    _variant_t value;
    if (!GetNodeValue(node, value))
        return false;
    text = FormatText(FromVariant<std::string>(value), false);
    return true;
}

bool CDOMDocument2::GetNodeValueLong(const XmlNode& node, long& value) const
{
    _variant_t typed;
    return StoreOrZero(GetNodeValue(node, typed) ? VariantToLong(typed) : std::nullopt, value);
}

bool CDOMDocument2::GetNodeValueBool(const XmlNode& node, BOOL& value) const
{
    _variant_t typed;
    return StoreOrZero(GetNodeValue(node, typed) ? VariantToBool(typed) : std::nullopt, value);
}

bool CDOMDocument2::IsElement(const XmlNode& node) const
{
    _variant_t value;
    if (!node || dom::Type(node) == NODE_TEXT || !GetNodeValue(node, value))
        return false;
    return value.vt == VT_BSTR ? SysStringLen(value.bstrVal) > 0 : value.vt != VT_EMPTY;
}

bool CDOMDocument2::HasChildElements(const XmlNode& node) const
{
    Check(node ? S_OK : E_POINTER);
    return std::ranges::any_of(dom::Children(node), [this](const XmlNode& child) {
        return dom::Type(child) == NODE_ELEMENT || IsElement(child);
    });
}

XmlNode CDOMDocument2::FindOrAppendChild(const XmlNode& parent, const std::string& name, const _variant_t& initialValue)
{
    if (!IsChildName(name))
        return {};
    return Guarded([&] {
        const XmlNode child = dom::SelectNode(parent, name);
        return child ? child : AppendElement(parent, name, initialValue);
    });
}

bool CDOMDocument2::SetChildNodeValue(const XmlNode& parent, const std::string& name, const _variant_t& value)
{
    return SetNodeValue(FindOrAppendChild(parent, name, _variant_t{0L}), value);
}

bool CDOMDocument2::SetChildNodeValueString(const XmlNode& parent, const std::string& name, const std::string& text)
{
    return SetNodeValueString(FindOrAppendChild(parent, name, {}), text);
}

bool CDOMDocument2::SetChildNodeValueLong(const XmlNode& parent, const std::string& name, long value)
{
    return SetNodeValueLong(FindOrAppendChild(parent, name, {}), value);
}

bool CDOMDocument2::SetChildNodeValueBool(const XmlNode& parent, const std::string& name, BOOL value)
{
    return SetNodeValueBool(FindOrAppendChild(parent, name, {}), value);
}

bool CDOMDocument2::GetChildNodeValue(const XmlNode& parent, const std::string& name, _variant_t& value) const
{
    return GetNodeValue(FindChild(parent, name), value);
}

bool CDOMDocument2::GetChildNodeValueString(const XmlNode& parent, const std::string& name, std::string& text) const
{
    return Guarded([&] { return GetNodeValueString(FindChild(parent, name), text); });
}

bool CDOMDocument2::GetChildNodeValueLong(const XmlNode& parent, const std::string& name, long& value) const
{
    const XmlNode child = FindChild(parent, name);
    return child && GetNodeValueLong(child, value);
}

bool CDOMDocument2::GetChildNodeValueBool(const XmlNode& parent, const std::string& name, BOOL& value) const
{
    const XmlNode child = FindChild(parent, name);
    return child && GetNodeValueBool(child, value);
}

} // namespace omvi
