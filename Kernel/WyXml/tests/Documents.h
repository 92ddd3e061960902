#pragma once

#include "WyXml.h"

#include "Platform/Encoding.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{

/// A document with the given content.
struct Parsed : CDOMDocument2Ex
{
    explicit Parsed(const std::string& xml) { EXPECT_EQ(LoadXML(xml), S_OK) << xml; }

    XmlNode operator[](const std::string& xpath) const { return selectSingleNode(xpath); }
};

/// The text as it is stored, without WyXml's reading of it.
inline std::string StoredText(const CDOMDocument2& document, const std::string& xpath)
{
    const XmlNode node = document.selectSingleNode(xpath);
    if (!node)
        return "(missing)";
    _bstr_t text;
    Check(node->get_text(text.GetAddress()));
    return FromBstr(text);
}

inline std::string StoredType(const CDOMDocument2& document, const std::string& xpath)
{
    return StoredText(document, xpath + "/@*[namespace-uri()='urn:schemas-microsoft-com:datatypes']");
}

inline std::string FileWith(std::string_view text)
{
    const std::string path = ScratchFolder() + "file.xml";
    WriteTextFile(path, text);
    return path;
}

} // namespace omvi
