#include "TextParser.h"

#include "DOMDocument2Ex.h"
#include "Dom.h"
#include "Tracing.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"

#include <charconv>

namespace omvi
{
namespace
{

constexpr size_t kColorTextLength = 7;

template <class T>
bool OrDefault(bool found, T& result, const T& defaultValue)
{
    if (!found)
        result = defaultValue;
    return found;
}

} // namespace

CTextParser::CTextParser(const std::string& xml)
{
    SetXML(xml);
}

CTextParser::~CTextParser() = default;

bool CTextParser::SetXML(const std::string& xml)
{
    return Guarded([&] { return m_document.SetUp() && LoadXmlText(*m_document.GetDocument(), ToWide(xml)); },
                   CDOMDocument2Ex::DumpCOMError);
}

std::string CTextParser::GetXML() const
{
    const XmlElement root = m_document.GetDocument() ? dom::Root(m_document.GetDocument()) : XmlElement{};
    return root ? dom::Xml(root) : std::string{};
}

bool CTextParser::SelectLong(const std::string& xpath, long& value) const
{
    const XmlNode node = m_document.selectSingleNode(xpath);
    return node && m_document.GetNodeValueLong(node, value);
}

bool CTextParser::SelectString(const std::string& xpath, std::string& text) const
{
    return m_document.GetNodeValueString(m_document.selectSingleNode(xpath), text);
}

bool CTextParser::SelectColor(const std::string& xpath, COLORREF& color) const
{
    std::string text;
    if (!SelectString(xpath, text))
        return false;
    color = SVGColor2RGB(text.c_str());
    return true;
}

bool CTextParser::GetXMLValue(long& value, const std::string& xpath, long defaultValue) const
{
    return OrDefault(SelectLong(xpath, value), value, defaultValue);
}

bool CTextParser::GetXMLValue(std::string& text, const std::string& xpath, const std::string& defaultText) const
{
    return OrDefault(SelectString(xpath, text), text, defaultText);
}

bool CTextParser::GetXMLValue(COLORREF& color, const std::string& xpath, COLORREF defaultColor) const
{
    return OrDefault(SelectColor(xpath, color), color, defaultColor);
}

bool CTextParser::SetXMLValue(const _variant_t& value, const std::string& path)
{
    return Guarded([&] {
        const XmlNode node = m_document.selectSingleNode(path);
        if (!node)
            return CreatePath(path, value);
        dom::SetText(node, FromVariant<std::string>(value));
        return true;
    });
}

bool CTextParser::CreatePath(const std::string& path, const _variant_t& value)
{
    XmlNode node;
    // Starting behind the second character keeps a leading "//" together with the first step.
    for (size_t end = 1; end != path.npos;)
    {
        end = path.find('/', end + 1);
        const std::string prefix = path.substr(0, end);
        if (const XmlNode existing = m_document.selectSingleNode(prefix))
        {
            node = existing;
            continue;
        }

        const std::string step = prefix.substr(prefix.rfind('/') + 1);
        if (!node)
            return false;
        if (step.starts_with('@'))
            return m_document.SetAttribute(node, step.substr(1), value);
        const XmlElement element = m_document.CreateElement(step);
        if (!element)
            return false;
        node = dom::Append(node, element);
    }
    dom::SetText(node, FromVariant<std::string>(value));
    return true;
}

COLORREF CTextParser::SVGColor2RGB(const char* text)
{
    const std::string color = text ? text : "";
    if (color.size() != kColorTextLength || !color.starts_with('#'))
        return 0;
    const std::string digits = color.substr(5, 2) + color.substr(3, 2) + color.substr(1, 2);
    COLORREF value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

std::string CTextParser::RGB2SVGColor(COLORREF color)
{
    return Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

std::string CTextParser::FormatCRLF(const std::string& text)
{
    return text.find("\r\n") == text.npos ? ReplaceAll(text, "\n", "\r\n") : text;
}

} // namespace omvi
