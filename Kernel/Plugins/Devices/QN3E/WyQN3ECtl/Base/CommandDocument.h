#pragma once

#include "Base/Element.h"
#include "WyXml.h"

namespace omvi::ctl
{

/// A command on its way to becoming the answer: read by XPath, and extended by results. It belongs to the caller's
/// thread. A path to write at has its missing steps made; a document without the first step throws.
class CommandDocument
{
public:
    bool Parse(const std::string& xml) { return m_parser.SetXML(xml); }
    std::string Xml() const { return m_parser.GetXML(); }
    CDOMDocument2& Dom() { return *m_parser.GetXMLDoc(); }

    /// Of an element or attribute; empty when there is none.
    std::string Text(const std::string& xpath) const;

    /// Elements with their attributes, without their content.
    std::optional<Element> Select(const std::string& xpath) const;
    std::vector<Element> SelectAll(const std::string& xpath) const;

    /// In document order.
    std::vector<std::string> ChildNames(const std::string& xpath) const;

    /// Appends `child` to the element at the path.
    void Append(const std::string& path, const Element& child);

    /// Gives the element at the path the attributes and children of `content`. `Update` first removes children of
    /// the same names.
    void Extend(const std::string& path, const Element& content);
    void Update(const std::string& path, const Element& content);

private:
    XmlNode Provide(const std::string& path);

    CTextParser m_parser;
};

} // namespace omvi::ctl
