#pragma once

#include "WyXmlApi.h"

#include <string>
#include <string_view>

namespace omvi
{

/// An XPath expression, with its own quotes, whose value is exactly `text`, whatever quotes that holds.
WYXML_API std::string XPathLiteral(std::string_view text);

/// The literal that matches a text written by `SetAttribute` or `SetNodeValueString`, which store it escaped:
/// `"DEVICE[@name=" + StoredXPathLiteral(name) + "]"`.
WYXML_API std::string StoredXPathLiteral(std::string_view text);

} // namespace omvi
