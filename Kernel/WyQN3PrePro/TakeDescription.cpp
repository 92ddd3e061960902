#include "TakeDescription.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/Xml.h"

namespace omvi::prepro
{
namespace
{

/// Null when there is none.
ComPtr<IXMLDOMNode> Select(IXMLDOMDocument2& document, const std::string& path)
{
    ComPtr<IXMLDOMNode> node;
    Check(document.selectSingleNode(ToBstr(path), node.GetAddressOf()));
    return node;
}

bool IsSet(VARIANT& value)
{
    if (value.vt == VT_BOOL)
        return value.boolVal != VARIANT_FALSE;
    _variant_t text;
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return false;
    return FromBstr(text.bstrVal) == "1" || EqualsIgnoreCase(FromBstr(text.bstrVal), "true");
}

void ReadFlag(IXMLDOMDocument2& document, const std::string& name, bool& flag)
{
    if (const auto node = Select(document, "//EXTENSION/OmbrikSettings/" + name))
    {
        _variant_t value;
        flag = SUCCEEDED(node->get_nodeTypedValue(&value)) && IsSet(value);
    }
}

int16_t ReadDarkFrameOffset(IXMLDOMDocument2& document)
{
    if (!Select(document, "//IMAGEDESCRIPTION/IMAGE"))
        return 0;
    for (const std::string element : {"IMAGE", "DEVICE"})
        if (const auto attribute =
                Select(document, "(//IMAGEDESCRIPTION/" + element + ")[1]/@darkframecorrectionoffset"))
        {
            _bstr_t text;
            Check(attribute->get_text(text.GetAddress()));
            return static_cast<int16_t>(LeadingInt(FromBstr(text)));
        }
    return 0;
}

} // namespace

CTakeDescription CTakeDescription::Read(std::string_view text)
try
{
    CTakeDescription description;
    if (text.empty())
        return description;
    // Without COM the description would go unread, and an image that the driver has corrected be corrected again.
    const ComApartment apartment;
    const ComPtr<IXMLDOMDocument2> owner = CreateXmlDocument();
    IXMLDOMDocument2& document = *owner.Get();
    if (!LoadXmlText(document, ToWide(text)))
        return description;
    ReadFlag(document, "acquire_12_bits", description.acquire_12_bits);
    ReadFlag(document, "calibrate_blemish", description.calibrate_blemish);
    ReadFlag(document, "calibrate_gain", description.calibrate_gain);
    description.darkFrameOffset = ReadDarkFrameOffset(document);
    return description;
}
catch (const ComError&)
{
    return {};
}

} // namespace omvi::prepro
