#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace omvi::ctl
{

/// An XML element as a plain value. What the session's threads report is kept in this form, because a DOM belongs to
/// the COM apartment of one thread.
struct Element
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes{};
    std::vector<Element> children{};
    std::string text{};

    std::optional<std::string> Find(std::string_view attribute) const;

    /// Empty or 0 when there is no such attribute.
    std::string Get(std::string_view attribute) const { return Find(attribute).value_or(""); }
    uint16_t GetWord(std::string_view attribute) const;

    Element& Set(std::string_view attribute, std::string value);

    /// Numbers are written as signed 32-bit integers.
    Element& Set(std::string_view attribute, int64_t value);

    /// Appends a child and returns it.
    Element& Add(Element child);

    void Remove(std::string_view childName);
};

/// A device's text as XML can hold it: up to its first zero byte, with "?" for control characters.
std::string XmlSafe(std::string_view text);

} // namespace omvi::ctl
