#include "DOMDocument2.h"

#include "Dom.h"
#include "Tracing.h"

#include "Platform/File.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

void TraceLoadError(const char* headline, const XmlDocument& document)
{
    Trace(headline);
    Trace(CDOMDocument2::FormatParseError(dom::LoadError(document)));
}

bool LoadContent(const XmlDocument& document, const std::string& path)
{
    const bool loaded = LoadXmlFile(*document, path);
    if (!loaded)
        TraceLoadError("*** XML file load failed ***\n", document);
    return loaded;
}

bool LoadSchema(const XmlDocument& schema, const std::string& path)
{
    const bool loaded = LoadXmlSchemaFile(*schema, path);
    if (!loaded)
        TraceLoadError("*** XML schema load failed ***\n", schema);
    return loaded;
}

void AppendCopy(const XmlNode& parent, const XmlNode& original)
{
    XmlNode copy;
    Check(original->cloneNode(VARIANT_TRUE, &copy));
    if (!copy)
        Trace("   Warning: CDOMDocument2::LoadAppend() cloneNode failed.\n");
    else if (!dom::Append(parent, copy))
        Trace("   Warning: CDOMDocument2::LoadAppend() appendChild failed.\n");
}

void AppendCopies(const XmlNode& parent, const XmlNodeList& originals)
{
    long count = 0;
    Check(originals->get_length(&count));
    for (; count > 0; --count)
    {
        XmlNode original;
        Check(originals->nextNode(&original));
        if (original)
            AppendCopy(parent, original);
        else
            Trace("   Warning: CDOMDocument2::LoadAppend() get_item failed.\n");
    }
}

} // namespace

CDOMDocument2::~CDOMDocument2() = default;

bool CDOMDocument2::SetUp()
{
    CleanUp();
    const bool created = Guarded([&] {
        m_schemaCache = CreateXmlSchemaCache().Get();
        m_schema = CreateXmlDocument().Get();
        m_document = CreateXmlDocument().Get();
        return true;
    });
    if (!created)
        return false;

    Check(m_document->putref_schemas(ToVariant(m_schemaCache.GetInterfacePtr())));
    Check(m_document->put_preserveWhiteSpace(VARIANT_FALSE));
    Check(m_schema->put_preserveWhiteSpace(VARIANT_FALSE));
    if (const HRESULT result = m_schemaCache->put_validateOnLoad(VARIANT_TRUE); result != E_NOTIMPL)
        Check(result);
    return true;
}

void CDOMDocument2::CleanUp()
{
    m_validationError = nullptr;
    m_schemaCache = nullptr;
    m_schema = nullptr;
    m_document = nullptr;
    m_validated = false;
    m_validatedNamespace.clear();
}

XmlElement CDOMDocument2::GetDocumentElement()
{
    return m_document || SetUp() ? dom::Root(m_document) : XmlElement{};
}

bool CDOMDocument2::Create(const std::string& rootName, const std::string& namespaceUri)
{
    return Guarded([&] {
        if (!SetUp())
            return false;
        ComPtr<IXMLDOMProcessingInstruction> declaration;
        Check(m_document->createProcessingInstruction(ToBstr("xml"), ToBstr(" version='1.0' encoding='UTF-16'"),
                                                      declaration.GetAddressOf()));
        return dom::Append(m_document, declaration.Get()) &&
               dom::Append(m_document, dom::NewElement(m_document, rootName, namespaceUri));
    });
}

bool CDOMDocument2::Load(const std::string& xmlPath, const std::string& xsdPath, const std::string& namespaceUri)
{
    try
    {
        if (!SetUp() || !FileExists(xmlPath) || (!xsdPath.empty() && !FileExists(xsdPath)))
            return false;
        return LoadContent(m_document, xmlPath) && (xsdPath.empty() || Validate(xmlPath, xsdPath, namespaceUri));
    }
    catch (...)
    {
        TraceComError(CaughtError());
        CleanUp();
        return false;
    }
}

bool CDOMDocument2::Validate(const std::string& xmlPath, const std::string& xsdPath, const std::string& namespaceUri)
{
    if (!LoadSchema(m_schema, xsdPath))
        return false;
    Check(m_schemaCache->add(ToBstr(namespaceUri), ToVariant(m_schema.GetInterfacePtr())));
    Check(m_document->validate(&m_validationError));
    if (dom::Code(m_validationError) != 0)
    {
        Trace("*** XML validation failed ***\n");
        Trace(Format("XML: %s XSD: %s\n", xmlPath.c_str(), xsdPath.c_str()));
        Trace(FormatParseError(m_validationError));
        return false;
    }
    m_validated = true;
    m_validatedNamespace = namespaceUri;
    return true;
}

bool CDOMDocument2::LoadAppend(const std::string& xmlPath)
{
    if (!FileExists(xmlPath))
        return false;
    if (!m_document)
        return Load(xmlPath);

    return Guarded([&] {
        const XmlDocument other = CreateXmlDocument().Get();
        if (!LoadContent(other, xmlPath))
            return false;
        const XmlElement root = dom::Root(m_document);
        const XmlElement otherRoot = dom::Root(other);
        if (!root || !otherRoot)
            return false;
        XmlNodeList children;
        Check(otherRoot->get_childNodes(&children));
        AppendCopies(root, children);
        return true;
    });
}

bool CDOMDocument2::Save(const std::string& path) const
{
    if (!m_document)
        return false;
    return Guarded([&] {
        SaveXmlFile(*m_document, path);
        return true;
    });
}

long CDOMDocument2::GetLastError() const
{
    XmlParseError error;
    return GetLastError(error);
}

long CDOMDocument2::GetLastError(std::string& reason) const
{
    XmlParseError error;
    const long code = GetLastError(error);
    _bstr_t text;
    if (error)
        error->get_reason(text.GetAddress());
    reason = FromBstr(text);
    return code;
}

long CDOMDocument2::GetLastError(XmlParseError& error) const
{
    error = nullptr;
    if (!m_document)
        return 0;
    return Guarded([&] {
        for (const XmlParseError& candidate : {dom::LoadError(m_document), m_validationError})
            if (const long code = candidate ? dom::Code(candidate) : 0)
            {
                error = candidate;
                return code;
            }
        return 0L;
    });
}

XmlNode CDOMDocument2::selectSingleNode(const std::string& xpath) const
{
    if (m_document)
        return Guarded([&] { return dom::SelectNode(m_document, xpath); });
    Trace("   Warning: CDOMDocument2::selectSingleNode() document not initialized.\n");
    return {};
}

XmlNodeList CDOMDocument2::selectNodes(const std::string& xpath) const
{
    if (m_document)
        return Guarded([&] { return dom::SelectNodes(m_document, xpath); });
    Trace("   Warning: CDOMDocument2::selectNodes() document not intialized.\n");
    return {};
}

std::string CDOMDocument2::GetNodeName(const XmlNode& node)
{
    return node ? dom::Name(node) : std::string{};
}

std::vector<XmlNode> NodesOf(const XmlNodeList& list)
{
    if (list)
        Check(list->reset());
    return dom::RemainingNodes(list.GetInterfacePtr());
}

} // namespace omvi
