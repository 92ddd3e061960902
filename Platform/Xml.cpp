#include "Platform/Xml.h"

#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/Text.h"

#include <shlwapi.h>

#include <algorithm>

namespace omvi
{
namespace
{

constexpr CLSID kDocument40{0x88D969C0, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
constexpr CLSID kDocument60{0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
constexpr CLSID kSchemaCache40{0x88D969C2, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
constexpr CLSID kSchemaCache60{0x88D96A07, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};

// MinGW declares these ids but has no library that defines them.
constexpr IID kDocumentInterface{0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
constexpr IID kSchemaCacheInterface{0x373984C8, 0xB845, 0x449B, {0x91, 0xE7, 0x45, 0xAC, 0x83, 0x03, 0x6A, 0xDE}};

template <class Interface>
ComPtr<Interface> CreateEither(const CLSID& preferred, const CLSID& other, const IID& interfaceId)
{
    ComPtr<Interface> object;
    void** result = reinterpret_cast<void**>(object.GetAddressOf());
    if (FAILED(CoCreateInstance(preferred, nullptr, CLSCTX_INPROC_SERVER, interfaceId, result)))
        Check(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, interfaceId, result));
    return object;
}

/// The text of the document's XML declaration; empty without one.
std::string DeclarationOf(IXMLDOMDocument2& document)
{
    ComPtr<IXMLDOMNode> first;
    if (Check(document.get_firstChild(first.GetAddressOf())) != S_OK)
        return {};
    _bstr_t name;
    Check(first->get_nodeName(name.GetAddress()));
    if (BstrView(name) != L"xml")
        return {};
    _variant_t data;
    Check(first->get_nodeValue(&data));
    return FromVariant<std::string>(data);
}

std::wstring_view WithoutDeclaration(std::wstring_view markup)
{
    while (markup.starts_with(L"<?xml "))
        markup.remove_prefix(std::min(markup.find(L'<', 1), markup.size()));
    return markup;
}

/// Empties a document that has a DTD, for the parsers that ignore "ProhibitDTD".
bool RefuseDtd(IXMLDOMDocument2& document)
{
    ComPtr<IXMLDOMDocumentType> dtd;
    if (document.get_doctype(dtd.GetAddressOf()) != S_OK)
        return false;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document.loadXML(ToBstr(""), &loaded);
    return true;
}

} // namespace

ComPtr<IXMLDOMDocument2> CreateXmlDocument()
{
    const auto document = CreateEither<IXMLDOMDocument2>(kDocument40, kDocument60, kDocumentInterface);
    Check(document->put_async(VARIANT_FALSE));
    Check(document->put_resolveExternals(VARIANT_FALSE));
    Check(document->put_validateOnParse(VARIANT_FALSE));
    Check(document->setProperty(ToBstr("SelectionLanguage"), ToVariant("XPath")));
    document->setProperty(ToBstr("ProhibitDTD"), ToVariant(true)); // Early versions of MSXML 4.0 do not know it.
    return document;
}

ComPtr<IXMLDOMSchemaCollection> CreateXmlSchemaCache()
{
    return CreateEither<IXMLDOMSchemaCollection>(kSchemaCache40, kSchemaCache60, kSchemaCacheInterface);
}

bool LoadXmlFile(IXMLDOMDocument2& document, const std::string& path)
{
    // MSXML takes a path for a URL, in which "#" and "%" mean something else. It gets one only to report a missing
    // file.
    ComPtr<IStream> file;
    const bool opened = SUCCEEDED(SHCreateStreamOnFileA(path.c_str(), STGM_READ | STGM_SHARE_DENY_NONE, &file));
    const _variant_t source = opened ? _variant_t{static_cast<IUnknown*>(file.Get())} : ToVariant(AbsolutePath(path));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    return document.load(source, &loaded) == S_OK && loaded && !RefuseDtd(document);
}

bool LoadXmlText(IXMLDOMDocument2& document, std::wstring_view text)
{
    VARIANT_BOOL loaded = VARIANT_FALSE;
    return document.loadXML(_bstr_t{std::wstring{text}.c_str()}, &loaded) == S_OK && loaded && !RefuseDtd(document);
}

bool LoadXmlSchemaFile(IXMLDOMDocument2& document, const std::string& path)
{
    constexpr DWORD kMaxUrlLength = 2084;
    wchar_t url[kMaxUrlLength];
    DWORD length = kMaxUrlLength;
    Check(UrlCreateFromPathW(ToWide(AbsolutePath(path)).c_str(), url, &length, 0));
    Check(document.put_resolveExternals(VARIANT_TRUE));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    return document.load(_variant_t{url}, &loaded) == S_OK && loaded;
}

void SaveXmlFile(IXMLDOMDocument2& document, const std::string& path)
{
    // Not every MSXML's own `save` writes the encoding that it declares, so the bytes are made here.
    const std::string declaration = ToUpper(DeclarationOf(document));
    const std::wstring body{WithoutDeclaration(XmlOf(document))};
    if (declaration.find("UTF-16") != declaration.npos)
        ReplaceWholeFile(path, AsBytes(L"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body));
    else if (!declaration.empty())
        ReplaceWholeFile(path, AsBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + ToUtf8(body)));
    else
        ReplaceWholeFile(path, AsBytes(ToUtf8(body)));
}

std::string StorableXmlText(std::string_view text)
{
    const auto isForbidden = [](unsigned char c) { return c < ' ' && c != '\t' && c != '\n' && c != '\r'; };
    std::string storable{text};
    std::ranges::replace_if(storable, isForbidden, '?');
    return storable;
}

std::wstring XmlOf(IXMLDOMNode& node)
{
    _bstr_t markup;
    Check(node.get_xml(markup.GetAddress()));
    return std::wstring{BstrView(markup)};
}

} // namespace omvi
