#pragma once

#include "WyXml.h"

#include <optional>
#include <string>
#include <vector>

namespace omvi
{

/// An XML element for reading, which keeps its document alive. An element that is not there has no attributes and no
/// children, so a path can be followed without a test at each step.
class XmlView
{
public:
    XmlView() = default;
    explicit XmlView(XmlElement element) : m_element{std::move(element)} {}

    /// The root element; none for what is missing or not well formed.
    static XmlView Parse(const std::string& text);
    static XmlView Load(const std::string& path);

    explicit operator bool() const { return m_element != nullptr; }
    const XmlElement& Element() const { return m_element; }

    std::string Name() const;
    /// The text inside it.
    std::string Content() const;
    /// The element as markup.
    std::string Xml() const;

    XmlView Child(const std::string& xpath) const;
    std::vector<XmlView> Children(const std::string& xpath) const;
    /// The first of `Children` with that attribute value. Text from outside is compared here, never put into an XPath.
    XmlView ChildWith(const std::string& xpath, const std::string& attribute, const std::string& value) const;

    std::optional<std::string> Attribute(const std::string& name) const;
    /// An attribute as text, number and flag: empty, 0 and false when it is missing.
    std::string Text(const std::string& name) const;
    long Number(const std::string& name) const;
    bool Flag(const std::string& name) const;

private:
    XmlElement m_element;
};

} // namespace omvi
