#pragma once

#include "Drivers/Common/DateText.h"
#include "Platform/Xml.h"

namespace omvi
{

/// Reads and writes the children of one element of an XML document, by name. A missing document, element or child gives
/// false, an empty text, 0 or an invalid date; so does an error of MSXML.
class CDomHelper
{
public:
    CDomHelper();

    /// A failure when MSXML is missing. Nothing loads then.
    HRESULT CreationResult() const { return m_creation; }

    /// Replaces the document, and makes its root the current element.
    bool LoadXML(std::string_view text);
    /// Makes what the path selects in the document the current element.
    bool SelectNode(std::string_view path);
    std::string GetXML() const;

    std::string GetText(std::string_view path) const;
    /// The integer with which the text starts.
    int32_t GetInt(std::string_view path) const;
    /// Only 1 is true.
    bool GetBool(std::string_view path) const { return GetInt(path) == 1; }
    SensorDate GetDate(std::string_view path) const;

    // These append the child when there is none. A control character that XML cannot hold becomes "?".
    bool SetText(std::string_view name, std::string_view text);
    bool SetInt(std::string_view name, int32_t value) { return SetText(name, std::to_string(value)); }
    bool SetBool(std::string_view name, bool flag) { return SetInt(name, flag ? 1 : 0); }
    /// An invalid date changes nothing.
    bool SetDate(std::string_view name, const SensorDate& date);

    // The same by the type of a record's field. A 32-bit number shows as signed, and a narrower field cuts what it
    // gets.
    void Set(std::string_view name, std::integral auto field) { SetInt(name, static_cast<int32_t>(field)); }
    void Set(std::string_view name, const std::string& field) { SetText(name, field); }
    void Set(std::string_view name, const SensorDate& field) { SetDate(name, field); }
    template <std::integral Field>
    void Get(std::string_view path, Field& field) const
    {
        field = static_cast<Field>(GetInt(path));
    }
    void Get(std::string_view path, std::string& field) const { field = GetText(path); }
    void Get(std::string_view path, SensorDate& field) const { field = GetDate(path); }

private:
    ComPtr<IXMLDOMNode> AddElement(std::string_view name);
    ComPtr<IXMLDOMNode> SetChildText(std::string_view name, std::string_view text);

    HRESULT m_creation;
    ComPtr<IXMLDOMDocument2> m_document;
    ComPtr<IXMLDOMNode> m_current;
};

} // namespace omvi
