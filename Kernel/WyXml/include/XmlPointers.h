#pragma once

#include "Platform/Xml.h"

// Pointers to the DOM's objects. One converts to another by asking the object, so a node that is no element gives an
// empty `XmlElement`.

namespace omvi
{

// MinGW has no library that defines these ids.
inline constexpr IID kXmlNodeId{0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID kXmlNodeListId{0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID kXmlElementId{0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID kXmlDocumentId{0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID kXmlParseErrorId{0x3EFAA426, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};
inline constexpr IID kXmlSchemaCacheId{0x50EA08B0, 0xDD1B, 0x4664, {0x9A, 0x50, 0xC2, 0xF4, 0x0F, 0x4B, 0xD7, 0x9A}};

using XmlNode = _com_ptr_t<_com_IIID<IXMLDOMNode, &kXmlNodeId>>;
using XmlNodeList = _com_ptr_t<_com_IIID<IXMLDOMNodeList, &kXmlNodeListId>>;
using XmlElement = _com_ptr_t<_com_IIID<IXMLDOMElement, &kXmlElementId>>;
using XmlDocument = _com_ptr_t<_com_IIID<IXMLDOMDocument2, &kXmlDocumentId>>;
using XmlParseError = _com_ptr_t<_com_IIID<IXMLDOMParseError, &kXmlParseErrorId>>;
using XmlSchemaCache = _com_ptr_t<_com_IIID<IXMLDOMSchemaCollection2, &kXmlSchemaCacheId>>;

} // namespace omvi
