#pragma once

#include "DOMDocument2.h"

namespace omvi
{

/// One document made from XML text, read and written by XPath.
class WYXML_API CTextParser
{
public:
    CTextParser() = default;
    explicit CTextParser(const std::string& xml);
    virtual ~CTextParser();

    CDOMDocument2* GetXMLDoc() { return &m_document; }
    const CDOMDocument2* GetXMLDoc() const { return &m_document; }

    /// Replaces the document. False for a text that is not well formed.
    bool SetXML(const std::string& xml);
    /// The root element as XML; empty without one.
    std::string GetXML() const;

    /// False when nothing is selected. A text that is no colour reads as 0.
    bool SelectLong(const std::string& xpath, long& value) const;
    bool SelectString(const std::string& xpath, std::string& text) const;
    bool SelectColor(const std::string& xpath, COLORREF& color) const;

    /// The same, storing the default when they fail.
    bool GetXMLValue(long& value, const std::string& xpath, long defaultValue) const;
    bool GetXMLValue(std::string& text, const std::string& xpath, const std::string& defaultText) const;
    bool GetXMLValue(COLORREF& color, const std::string& xpath, COLORREF defaultColor) const;

    /// Sets the text at the path, creating the missing steps below an existing first one. No data type is written, and
    /// a text is escaped only on its way into a new attribute.
    bool SetXMLValue(const _variant_t& value, const std::string& path);

    /// From and to "#rrggbb".
    static COLORREF SVGColor2RGB(const char* text);
    static std::string RGB2SVGColor(COLORREF color);

    /// Turns line feeds into carriage return and line feed, unless the text has such a pair already.
    static std::string FormatCRLF(const std::string& text);

private:
    bool CreatePath(const std::string& path, const _variant_t& value);

    CDOMDocument2 m_document;
};

} // namespace omvi
