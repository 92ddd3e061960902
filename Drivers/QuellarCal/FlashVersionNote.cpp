#include "FlashVersionNote.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/Xml.h"

namespace omvi
{
namespace
{

constexpr const char* kVersionElement = "FLASH_VERSION";

ComPtr<IXMLDOMElement> LoadRoot(IXMLDOMDocument2& document, const std::string& xml)
{
    if (!LoadXmlText(document, ToWide(xml)) && !LoadXmlText(document, L"<XMLData/>"))
        throw ComError{E_FAIL};
    ComPtr<IXMLDOMElement> root;
    Check(document.get_documentElement(root.GetAddressOf()));
    return root;
}

ComPtr<IXMLDOMNode> VersionElement(IXMLDOMDocument2& document, IXMLDOMElement& root)
{
    ComPtr<IXMLDOMNode> element;
    if (Check(root.selectSingleNode(ToBstr(kVersionElement), element.GetAddressOf())) == S_OK)
        return element;
    Check(document.createNode(ToVariant(NODE_ELEMENT), ToBstr(kVersionElement), ToBstr(""), element.GetAddressOf()));
    Check(root.appendChild(element.Get(), nullptr));
    return element;
}

} // namespace

std::string WithFlashVersion(const std::string& xml, uint16_t version)
{
    const std::string versionText = Format("%d.%d", HIBYTE(version), LOBYTE(version));
    const ComApartment apartment;
    try
    {
        const auto document = CreateXmlDocument();
        const auto root = LoadRoot(*document.Get(), xml);
        Check(VersionElement(*document.Get(), *root.Get())->put_text(ToBstr(versionText)));
        return ToAnsi(XmlOf(*root.Get()));
    }
    catch (const ComError&)
    {
        return versionText;
    }
}

} // namespace omvi
