#pragma once

#include "WyXmlApi.h"
#include "XmlPointers.h"

#include <string>
#include <vector>

namespace omvi
{

/// Writes a COM error to the debugger output.
WYXML_API void TraceComError(const ComError& error);

/// One XML document with optional validation against an XSD, and the conventions of all our documents: typed values,
/// escaped texts, and elements that hold either a value or other elements.
///
/// An object belongs to one thread, which has initialised COM. Failures give false or an empty pointer and go to the
/// debugger output; where a `ComError` can reach the caller, the method says so.
class WYXML_API CDOMDocument2
{
public:
    CDOMDocument2() = default;
    CDOMDocument2(const CDOMDocument2&) = delete;
    CDOMDocument2& operator=(const CDOMDocument2&) = delete;
    virtual ~CDOMDocument2();

    // Life cycle

    /// Starts afresh with an empty document. False without MSXML or COM; throws when MSXML refuses a setting.
    bool SetUp();
    void CleanUp();

    const XmlDocument& GetDocument() const { return m_document; }
    const XmlDocument& GetSchema() const { return m_schema; }
    const XmlSchemaCache& GetSchemaCache() const { return m_schemaCache; }

    /// The root element, if any. Sets an empty object up.
    XmlElement GetDocumentElement();

    // Documents and files

    /// A new document with an empty root element, which `Save` writes in UTF-16.
    bool Create(const std::string& rootName, const std::string& namespaceUri = {});

    /// Replaces the content, even when it fails. A well-formed file that `xsdPath` rejects gives false and stays
    /// loaded.
    bool Load(const std::string& xmlPath, const std::string& xsdPath = {}, const std::string& namespaceUri = {});

    /// Appends copies of the children of the file's root to this root. Without a document it is `Load`.
    bool LoadAppend(const std::string& xmlPath);

    bool Save(const std::string& path) const;

    // Errors

    /// Throws for an empty pointer.
    static std::string FormatParseError(const XmlParseError& error);

    /// The code of the last load's error, else of the last validation's, else 0.
    long GetLastError() const;
    long GetLastError(std::string& reason) const;
    long GetLastError(XmlParseError& error) const;

    // Selection by XPath. An invalid expression gives an empty pointer, no match an empty node or a list of length 0.

    XmlNode selectSingleNode(const std::string& xpath) const;
    XmlNodeList selectNodes(const std::string& xpath) const;

    static std::string GetNodeName(const XmlNode& node);

    // Values of a node. The setters refuse a node with child elements and throw when MSXML fails.

    /// Writes a 32-bit signed integer, a date or a boolean as such, and anything else as text, which is not escaped.
    bool SetNodeValue(const XmlNode& node, const _variant_t& value);
    bool SetNodeValueString(const XmlNode& node, const std::string& text);
    bool SetNodeValueLong(const XmlNode& node, long value);
    bool SetNodeValueBool(const XmlNode& node, BOOL value);

    /// The value in the type that the schema or the node's data type gives it, else as text, which is not unescaped.
    bool GetNodeValue(const XmlNode& node, _variant_t& value) const;
    /// Leaves `text` alone when it fails. Blanks at the ends are lost; `GetAttribute` keeps them.
    bool GetNodeValueString(const XmlNode& node, std::string& text) const;
    /// A text gives its leading number, or 0. Sets 0 when it fails.
    bool GetNodeValueLong(const XmlNode& node, long& value) const;
    /// A true value is -1 when it is typed and 1 when it is a text. Sets 0 when it fails.
    bool GetNodeValueBool(const XmlNode& node, BOOL& value) const;

    // Values of a child. Its name is one step without "/"; "@name" finds an existing attribute. The setters append a
    // missing element. Without the child, the getters leave their output alone.

    bool SetChildNodeValue(const XmlNode& parent, const std::string& name, const _variant_t& value);
    bool SetChildNodeValueString(const XmlNode& parent, const std::string& name, const std::string& text);
    bool SetChildNodeValueLong(const XmlNode& parent, const std::string& name, long value);
    bool SetChildNodeValueBool(const XmlNode& parent, const std::string& name, BOOL value);

    bool GetChildNodeValue(const XmlNode& parent, const std::string& name, _variant_t& value) const;
    bool GetChildNodeValueString(const XmlNode& parent, const std::string& name, std::string& text) const;
    bool GetChildNodeValueLong(const XmlNode& parent, const std::string& name, long& value) const;
    bool GetChildNodeValueBool(const XmlNode& parent, const std::string& name, BOOL& value) const;

    // Tree editing. An empty parent means the root. Nothing is appended below an element that holds a value.

    /// Appends an empty element in the namespace.
    XmlNode InsertDataNode(const XmlNode& parent, const std::string& name, const std::string& namespaceUri = {});
    XmlNode AppendElement(const XmlNode& parent, const std::string& name, const _variant_t& value);
    XmlNode AppendElement(const XmlNode& parent, const XmlElement& element);
    /// An element that is not in the tree yet.
    XmlElement CreateElement(const std::string& name, const _variant_t& value = {});
    bool DeleteNode(const XmlNode& node);

    // Attributes. Texts are escaped and unescaped.

    bool SetAttribute(const XmlElement& element, const std::string& name, const _variant_t& value);
    /// `VT_NULL` for a missing attribute, `VT_EMPTY` after an error.
    _variant_t GetAttribute(const XmlElement& element, const std::string& name) const;
    /// Declares the prefix of the data-type marks on the root.
    bool AddInlineSchemaAttribute();

    /// Escapes or unescapes line ends and apostrophes.
    static std::string FormatText(const std::string& text, bool encode);

    /// Writes a subtree to the debugger output.
    static void TraceNode(const XmlNode& node, int indent = 0);

protected:
    /// The node's last text child, or its own text when it has no children.
    static bool GetSingleNodeValue(const XmlNode& node, _variant_t& value);
    /// Reads "2024-03-07" and "2024-03-07T14:05:09".
    static bool ParseDate(const std::string& text, _variant_t& value);
    /// Throws for an empty pointer.
    bool HasChildElements(const XmlNode& node) const;
    /// Whether the node is a data element: one that holds a value.
    bool IsElement(const XmlNode& node) const;

private:
    bool Validate(const std::string& xmlPath, const std::string& xsdPath, const std::string& namespaceUri);
    bool ApplySchemaType(const XmlNode& node, _variant_t& value) const;
    static bool ApplyDataType(const XmlNode& node, _variant_t& value);
    XmlNode ParentForAppending(const XmlNode& parent);
    XmlNode FindOrAppendChild(const XmlNode& parent, const std::string& name, const _variant_t& initialValue);

    XmlDocument m_document;
    XmlDocument m_schema;
    XmlSchemaCache m_schemaCache;
    XmlParseError m_validationError;
    bool m_validated = false; ///< Values are then typed by the schema and carry no data-type marks.
    std::string m_validatedNamespace;
};

/// The nodes of a selection, for a loop; none for an empty pointer.
WYXML_API std::vector<XmlNode> NodesOf(const XmlNodeList& list);

} // namespace omvi
