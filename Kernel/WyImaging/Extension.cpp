#include "WyImage.h"

#include "Platform/Text.h"
#include "WyXml.h"

// The EXTENSION text: <EXTENSION><DEVICEPLUGINDATA data="..."/>...</EXTENSION>

namespace omvi
{
namespace
{

struct ExtensionElement
{
    const char* name;
    const std::string& (CWyImage::*get)() const;
    void (CWyImage::*set)(std::string_view);
};

constexpr ExtensionElement kElements[] = {
    {"DEVICEPLUGINDATA", &CWyImage::GetDevPIData, &CWyImage::SetDevPIData},
    {"POSTPROCESSING", &CWyImage::GetPostProc, &CWyImage::SetPostProc},
    {"WyDoseValues", &CWyImage::GetDoseValues, &CWyImage::SetDoseValues},
    {"WyTypeVerbose", &CWyImage::GetTypeVerbose, &CWyImage::SetTypeVerbose},
};

/// Stored files have this on top of XML's own escaping. Reading does not undo it.
std::string WithEntities(const std::string& text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, ">", "&gt;"), "<", "&lt;"), "\"", "&quot;");
}

} // namespace

std::string CWyImage::GetExtension() const
{
    CTextParser parser;
    CDOMDocument2& document = *parser.GetXMLDoc();
    if (!document.Create("EXTENSION"))
        return {};
    for (const ExtensionElement& element : kElements)
        document.SetAttribute(document.InsertDataNode({}, element.name), "data",
                              ToVariant(WithEntities((this->*element.get)())));
    return parser.GetXML();
}

void CWyImage::SetExtension(const char* text)
{
    CTextParser parser;
    if (!text || !*text || !parser.SetXML(text))
        return;
    for (const ExtensionElement& element : kElements)
    {
        std::string data;
        parser.SelectString(Format("/EXTENSION/%s/@data", element.name), data);
        (this->*element.set)(data);
    }
}

} // namespace omvi
