#pragma once

#include "XmlPointers.h"

#include <string>
#include <vector>

// The DOM's calls as plain functions. Each throws when the call fails or a pointer is empty.

namespace omvi::dom
{

/// Walks a node list or an attribute map, which may be null, to its end.
template <class Collection>
std::vector<XmlNode> RemainingNodes(Collection* collection)
{
    std::vector<XmlNode> nodes;
    for (XmlNode node; collection && Check(collection->nextNode(&node)) == S_OK && node;)
        nodes.push_back(node);
    return nodes;
}

std::string Name(const XmlNode& node);
std::string Text(const XmlNode& node);
/// The characters of a text node, with the white space at their ends that `Text` drops.
std::string Value(const XmlNode& node);
std::string Xml(const XmlNode& node);
DOMNodeType Type(const XmlNode& node);
std::vector<XmlNode> Children(const XmlNode& node);
std::vector<XmlNode> Attributes(const XmlNode& node);
XmlElement Root(const XmlDocument& document);
XmlParseError LoadError(const XmlDocument& document);
long Code(const XmlParseError& error);

/// A text variant, or the null variant for a missing attribute.
_variant_t Attribute(const XmlElement& element, const std::string& name);
/// Empty for a node without a data-type mark.
std::string DataType(const XmlNode& node);

XmlNode SelectNode(const XmlNode& context, const std::string& xpath);
XmlNodeList SelectNodes(const XmlNode& context, const std::string& xpath);

XmlElement NewElement(const XmlDocument& document, const std::string& name, const std::string& namespaceUri = {});
XmlNode Append(const XmlNode& parent, const XmlNode& child);
/// Here and in attributes, a control character that XML cannot hold becomes "?".
void SetText(const XmlNode& node, const std::string& text);
/// Also marks an element with the data type; an attribute cannot carry one.
void SetTypedText(const XmlNode& node, const std::string& text, const std::string& dataType);
void SetAttribute(const XmlElement& element, const std::string& name, const _variant_t& value);
/// Declares the prefix of the data-type marks.
void DeclareDataTypes(const XmlElement& element);

} // namespace omvi::dom
