#include "Dom.h"

#include "Platform/Text.h"

#include <algorithm>
#include <cctype>

namespace omvi::dom
{
namespace
{

constexpr char kDataTypesDeclaration[] = "xmlns:dt";
constexpr char kDataTypeMark[] = "dt:dt";
constexpr char kDataTypesNamespace[] = "urn:schemas-microsoft-com:datatypes";

std::string TextProperty(const XmlNode& node, HRESULT (WINAPI IXMLDOMNode::*getter)(BSTR*))
{
    _bstr_t text;
    Check((node.operator->()->*getter)(text.GetAddress()));
    return FromBstr(text);
}

/// Not every DOM checks a name, and a bad one would make the saved file unreadable.
_bstr_t CheckedName(const std::string& name)
{
    const auto canStart = [](unsigned char c) { return c >= 0x80 || std::isalpha(c) || c == '_'; };
    const auto canFollow = [&](unsigned char c) {
        return canStart(c) || std::isdigit(c) || c == '-' || c == '.' || c == ':';
    };
    if (name.empty() || !canStart(name.front()) || !std::ranges::all_of(name, canFollow))
        throw ComError{E_INVALIDARG};
    return ToBstr(name);
}

bool HasAttribute(const XmlNode& element, std::string_view name)
{
    return std::ranges::count(Attributes(element), name, Name) > 0;
}

/// A declaration that was parsed need not show as an attribute, nor one that was added as a namespace.
bool DeclaresDataTypes(const XmlNode& element)
{
    return HasAttribute(element, kDataTypesDeclaration) ||
           SelectNode(element, "self::*[namespace::dt and not(../namespace::dt)]");
}

/// With an element's first mark, the DOM would declare the prefix even where the element does so already.
void AddMark(const XmlElement& element)
{
    ComPtr<IXMLDOMDocument> document;
    Check(element->get_ownerDocument(document.GetAddressOf()));
    XmlNode mark, added;
    Check(document->createNode(ToVariant(NODE_ATTRIBUTE), ToBstr(kDataTypeMark), ToBstr(kDataTypesNamespace), &mark));
    SetText(mark, "string");
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    Check(element->get_attributes(attributes.GetAddressOf()));
    Check(attributes->setNamedItem(mark, &added));
}

} // namespace

std::string Name(const XmlNode& node)
{
    return TextProperty(node, &IXMLDOMNode::get_nodeName);
}

std::string Text(const XmlNode& node)
{
    return TextProperty(node, &IXMLDOMNode::get_text);
}

std::string Value(const XmlNode& node)
{
    _variant_t value;
    Check(node->get_nodeValue(&value));
    return FromVariant<std::string>(value);
}

std::string Xml(const XmlNode& node)
{
    return TextProperty(node, &IXMLDOMNode::get_xml);
}

DOMNodeType Type(const XmlNode& node)
{
    DOMNodeType type = NODE_INVALID;
    Check(node->get_nodeType(&type));
    return type;
}

std::vector<XmlNode> Children(const XmlNode& node)
{
    XmlNodeList children;
    Check(node->get_childNodes(&children));
    return RemainingNodes(children.GetInterfacePtr());
}

std::vector<XmlNode> Attributes(const XmlNode& node)
{
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    Check(node->get_attributes(attributes.GetAddressOf()));
    return RemainingNodes(attributes.Get());
}

XmlElement Root(const XmlDocument& document)
{
    XmlElement root;
    Check(document->get_documentElement(&root));
    return root;
}

XmlParseError LoadError(const XmlDocument& document)
{
    XmlParseError error;
    Check(document->get_parseError(&error));
    return error;
}

long Code(const XmlParseError& error)
{
    long code = 0;
    Check(error->get_errorCode(&code));
    return code;
}

_variant_t Attribute(const XmlElement& element, const std::string& name)
{
    _variant_t value;
    Check(element->getAttribute(ToBstr(name), &value));
    return value;
}

std::string DataType(const XmlNode& node)
{
    if (Type(node) != NODE_ELEMENT)
        return {};
    // The marks belong to the XDR schemas, which MSXML 6.0 has dropped: one that was parsed may be a plain attribute.
    if (const XmlNode mark =
            SelectNode(node, Format("@*[local-name()='dt' and namespace-uri()='%s']", kDataTypesNamespace)))
        return Text(mark);
    _variant_t name;
    Check(node->get_dataType(&name));
    return name.vt == VT_BSTR ? FromVariant<std::string>(name) : std::string{};
}

XmlNode SelectNode(const XmlNode& context, const std::string& xpath)
{
    XmlNode node;
    Check(context->selectSingleNode(ToBstr(xpath), &node));
    return node;
}

XmlNodeList SelectNodes(const XmlNode& context, const std::string& xpath)
{
    XmlNodeList nodes;
    Check(context->selectNodes(ToBstr(xpath), &nodes));
    return nodes;
}

XmlElement NewElement(const XmlDocument& document, const std::string& name, const std::string& namespaceUri)
{
    XmlNode element;
    Check(document->createNode(_variant_t{long{NODE_ELEMENT}}, CheckedName(name), ToBstr(namespaceUri), &element));
    return element;
}

XmlNode Append(const XmlNode& parent, const XmlNode& child)
{
    XmlNode appended;
    Check(parent->appendChild(child, &appended));
    return appended;
}

void SetText(const XmlNode& node, const std::string& text)
{
    Check(node->put_text(ToBstr(StorableXmlText(text))));
}

void SetTypedText(const XmlNode& node, const std::string& text, const std::string& dataType)
{
    if (Type(node) != NODE_ELEMENT)
        return SetText(node, text);

    if (DeclaresDataTypes(node) && !HasAttribute(node, kDataTypeMark))
        AddMark(node);
    // The DOM checks text and type against each other whenever one changes, and only a string fits the old text and the
    // new.
    Check(node->put_dataType(ToBstr("string")));
    SetText(node, text);
    if (dataType != "string")
        Check(node->put_dataType(ToBstr(dataType)));
}

void SetAttribute(const XmlElement& element, const std::string& name, const _variant_t& value)
{
    const _variant_t stored = value.vt == VT_BSTR ? ToVariant(StorableXmlText(FromBstr(value.bstrVal))) : value;
    Check(element->setAttribute(CheckedName(name), stored));
}

void DeclareDataTypes(const XmlElement& element)
{
    SetAttribute(element, kDataTypesDeclaration, ToVariant(kDataTypesNamespace));
}

} // namespace omvi::dom
