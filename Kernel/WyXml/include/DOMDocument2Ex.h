#pragma once

#include "DOMDocument2.h"

#include <span>
#include <vector>

namespace omvi
{

/// The document with loading from a text, creation by path, relative selection and typed attributes.
class WYXML_API CDOMDocument2Ex : public CDOMDocument2
{
public:
    /// `S_OK`, or `E_FAIL` for a text that is not well formed. Keeps the validated state. Throws when MSXML fails.
    HRESULT LoadXML(const std::string& text);

    /// Creates what is missing of the path and stores the value at its end, which may be "@attribute". Without a
    /// context the first step names the root. A text is escaped only on its way into a new attribute. Throws as
    /// `SetNodeValue` does.
    HRESULT CreateXPATH(const std::string& path, const _variant_t& value, const XmlNode& context = {});

    /// Relative to the context, or to the document when that is empty.
    XmlNode selectSingleNodeEx(const std::string& xpath, const XmlNode& context) const;
    XmlNodeList selectNodesEx(const std::string& xpath, const XmlNode& context) const;

    /// False for a missing attribute. The number and the flag are then 0; the text is left alone.
    bool GetAttributeValue(const XmlElement& element, const std::string& name, _variant_t& value) const;
    bool GetAttributeLong(const XmlElement& element, const std::string& name, long& value) const;
    bool GetAttributeBool(const XmlElement& element, const std::string& name, BOOL& value) const;
    bool GetAttributeString(const XmlElement& element, const std::string& name, std::string& text) const;

    /// A subtree, indented, for display and logs. Nothing is escaped, so it cannot be parsed again.
    static std::string GetFormattedOutput(const XmlNode& node);
    static void GetFormattedOutputNode(const XmlNode& node, int indent, std::string& text);

    /// Appends the pieces between the separators, empty ones included.
    static void Split(const std::string& text, char separator, std::vector<std::string>& parts);
    /// The first `count` parts. With fewer parts than that, the text ends in a separator.
    static std::string Join(const std::vector<std::string>& parts, char separator, unsigned count);

    /// Receives the errors that this class catches, and drops them: it probes with expressions that may be invalid.
    static void DumpCOMError(const ComError& error);

private:
    HRESULT ProvideRoot(const std::string& name);
    HRESULT CreateSteps(XmlNode node, std::span<const std::string> steps, const _variant_t& value);
};

} // namespace omvi
