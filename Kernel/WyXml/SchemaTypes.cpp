#include "SchemaTypes.h"

#include "Dom.h"
#include "XPathLiteral.h"

#include <algorithm>
#include <array>

namespace omvi
{
namespace
{

constexpr IID kDeclarationId{0x50EA08B7, 0xDD1B, 0x4664, {0x9A, 0x50, 0xC2, 0xF4, 0x0F, 0x4B, 0xD7, 0x9A}};
using Declaration = _com_ptr_t<_com_IIID<ISchemaElement, &kDeclarationId>>;

constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";

/// In the order of their codes, which start at `SOMITEM_DATATYPE_ANYURI`.
constexpr auto kBuiltInTypes = std::to_array<std::string_view>({"anyURI",
                                                                "base64Binary",
                                                                "boolean",
                                                                "byte",
                                                                "date",
                                                                "dateTime",
                                                                "gDay",
                                                                "decimal",
                                                                "double",
                                                                "duration",
                                                                "ENTITIES",
                                                                "ENTITY",
                                                                "float",
                                                                "hexBinary",
                                                                "ID",
                                                                "IDREF",
                                                                "IDREFS",
                                                                "int",
                                                                "integer",
                                                                "language",
                                                                "long",
                                                                "gMonth",
                                                                "gMonthDay",
                                                                "Name",
                                                                "NCName",
                                                                "negativeInteger",
                                                                "NMTOKEN",
                                                                "NMTOKENS",
                                                                "nonNegativeInteger",
                                                                "nonPositiveInteger",
                                                                "normalizedString",
                                                                "NOTATION",
                                                                "positiveInteger",
                                                                "QName",
                                                                "short",
                                                                "string",
                                                                "time",
                                                                "token",
                                                                "unsignedByte",
                                                                "unsignedInt",
                                                                "unsignedLong",
                                                                "unsignedShort",
                                                                "gYear",
                                                                "gYearMonth"});
static_assert(SOMITEM_DATATYPE_ANYURI + kBuiltInTypes.size() - 1 == SOMITEM_DATATYPE_YEARMONTH);

std::optional<SOMITEMTYPE> TypeInModel(const ComPtr<ISchema>& model, const std::string& elementName)
{
    ComPtr<ISchemaItemCollection> declarations;
    Check(model->get_elements(declarations.GetAddressOf()));
    long count = 0;
    if (declarations)
        Check(declarations->get_length(&count));

    for (long index = 0; index < count; ++index)
    {
        ComPtr<ISchemaItem> item;
        Check(declarations->get_item(index, item.GetAddressOf()));
        _bstr_t name;
        Check(item->get_name(name.GetAddress()));
        const Declaration element{item.Get()};
        if (!element || FromBstr(name) != elementName)
            continue;
        ComPtr<ISchemaType> type;
        Check(element->get_type(type.GetAddressOf()));
        SOMITEMTYPE code = SOMITEM_NULL;
        Check(type->get_itemType(&code));
        return code;
    }
    return std::nullopt;
}

XmlNode FindGlobal(const XmlDocument& schema, const std::string& kind, const std::string& name)
{
    return dom::SelectNode(schema, "/*/*[local-name()='" + kind + "' and @name=" + XPathLiteral(name) + "]");
}

SOMITEMTYPE NamedType(const XmlDocument& schema, const XmlNode& declaration, const std::string& qualifiedName)
{
    const size_t colon = qualifiedName.find(':');
    const std::string prefix = colon == qualifiedName.npos ? "" : qualifiedName.substr(0, colon);
    const std::string name = qualifiedName.substr(colon + 1);

    if (!dom::SelectNode(declaration,
                         "self::*[namespace::*[name()=" + XPathLiteral(prefix) + "]='" + kSchemaNamespace + "']"))
        return FindGlobal(schema, "complexType", name) ? SOMITEM_COMPLEXTYPE : SOMITEM_SIMPLETYPE;
    const auto builtIn = std::ranges::find(kBuiltInTypes, name);
    if (builtIn == kBuiltInTypes.end())
        return SOMITEM_ANYTYPE;
    return static_cast<SOMITEMTYPE>(SOMITEM_DATATYPE_ANYURI + (builtIn - kBuiltInTypes.begin()));
}

std::optional<SOMITEMTYPE> TypeInDocument(const XmlDocument& schema, const std::string& elementName)
{
    const XmlNode declaration = FindGlobal(schema, "element", elementName);
    if (!declaration)
        return std::nullopt;
    if (const XmlNode type = dom::SelectNode(declaration, "@type"))
        return NamedType(schema, declaration, dom::Text(type));
    if (dom::SelectNode(declaration, "*[local-name()='complexType']"))
        return SOMITEM_COMPLEXTYPE;
    return dom::SelectNode(declaration, "*[local-name()='simpleType']") ? SOMITEM_SIMPLETYPE : SOMITEM_ANYTYPE;
}

} // namespace

std::optional<SOMITEMTYPE> DeclaredType(const XmlSchemaCache& cache, const std::string& namespaceUri,
                                        const XmlDocument& schema, const std::string& elementName)
{
    ComPtr<ISchema> model;
    const HRESULT result = cache->getSchema(ToBstr(namespaceUri), model.GetAddressOf());
    if (result == E_NOTIMPL)
        return TypeInDocument(schema, elementName);
    Check(result);
    return model ? TypeInModel(model, elementName) : std::nullopt;
}

} // namespace omvi
