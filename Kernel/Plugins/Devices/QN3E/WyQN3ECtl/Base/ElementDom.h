#pragma once

// Between `Element` values and DOM nodes. Failures throw.

#include "Base/Element.h"
#include "WyXml.h"

namespace omvi::ctl
{

/// Gives `target` the attributes of `element`, and appends its text and children. Every text is made fit for XML.
void WriteElement(CDOMDocument2& document, const XmlElement& target, const Element& element);

/// Appends an empty element, also below one that holds a line break.
XmlElement AppendChild(CDOMDocument2& document, const XmlNode& parent, const std::string& name);

/// The name and the attributes of an element, each value without its outer blanks.
Element ReadElement(const CDOMDocument2& document, const XmlNode& node);

/// Writes a UTF-16 file with this root, from any thread. False when that fails.
bool SaveAsDocument(const Element& root, const std::string& path);

/// For the log, from any thread. Empty when it fails.
std::string XmlText(const Element& element);

} // namespace omvi::ctl
