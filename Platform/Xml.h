#pragma once

#include "Platform/Variant.h"

#include <msxml2.h>

// The one place that creates, loads and saves MSXML documents. All of it throws `ComError` when MSXML itself fails.

namespace omvi
{

/// An empty document of MSXML 4.0, or 6.0 where that is absent. It loads synchronously, selects by XPath, and resolves
/// no external entity. The two loaders refuse a document with a DTD.
ComPtr<IXMLDOMDocument2> CreateXmlDocument();

/// A schema cache of the same MSXML as the documents.
ComPtr<IXMLDOMSchemaCollection> CreateXmlSchemaCache();

/// False when the input is missing or not well formed; the document's parse error then says why.
bool LoadXmlFile(IXMLDOMDocument2& document, const std::string& path);
bool LoadXmlText(IXMLDOMDocument2& document, std::wstring_view text);

/// Loads one of our own XSD files by its address, so that the files that it includes are found beside it.
bool LoadXmlSchemaFile(IXMLDOMDocument2& document, const std::string& path);

/// Writes UTF-16 when the document's declaration says so, else UTF-8. A failure throws `Win32Error` and leaves the old
/// file as it was.
void SaveXmlFile(IXMLDOMDocument2& document, const std::string& path);

/// With "?" for the control characters that XML cannot hold. MSXML takes them, and then cannot load what it wrote.
std::string StorableXmlText(std::string_view text);

/// The markup of a node and all below it.
std::wstring XmlOf(IXMLDOMNode& node);

} // namespace omvi
