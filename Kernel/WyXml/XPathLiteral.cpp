#include "XPathLiteral.h"

#include "DOMDocument2.h"

#include "Platform/Text.h"

namespace omvi
{

std::string XPathLiteral(std::string_view text)
{
    for (const char quote : {'\'', '"'})
        if (text.find(quote) == text.npos)
            return quote + std::string{text} + quote;
    // XPath has no escapes: a text with both quotes is put together from pieces.
    return "concat('" + ReplaceAll(text, "'", R"(',"'",')") + "')";
}

std::string StoredXPathLiteral(std::string_view text)
{
    return XPathLiteral(CDOMDocument2::FormatText(std::string{text}, true));
}

} // namespace omvi
