#pragma once

// What all plug-ins' answers to VANTIRO have in common. The functions throw `ComError` when MSXML fails.

#include "WyXml.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace omvi
{

/// Names and texts, in the order in which they are written.
using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

/// False when the element is missing or refuses one.
bool SetAttributes(CDOMDocument2& document, const XmlElement& element, const XmlAttributes& attributes);

/// Appends an element with attributes. An empty parent means the root.
XmlElement AppendWithAttributes(CDOMDocument2& document, const XmlNode& parent, const std::string& name,
                                const XmlAttributes& attributes);

/// The markup of the root element, without a declaration; empty without a root.
std::string RootXml(CDOMDocument2& document);

/// What VANTIRO reads from `LastParameters`: a `LASTPARAM` with one `RESULT`. Empty when no document can be made.
std::string MakeResultDocument(const XmlAttributes& result);

/// Makes an empty document a `PLUGIN_INFO` that offers "dostandard" and further verbs for intraoral X-rays. The caller
/// appends a `MODALITY` for each device. False when no document can be made.
bool StartPluginInfo(CDOMDocument2Ex& info, const std::string& qxVersion,
                     std::initializer_list<const char*> furtherVerbs);

} // namespace omvi
