#include "Base/Element.h"

#include "Platform/Bytes.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi::ctl
{

std::optional<std::string> Element::Find(std::string_view attribute) const
{
    const auto found = std::ranges::find_if(attributes, [&](const auto& entry) { return entry.first == attribute; });
    return found == attributes.end() ? std::nullopt : std::optional{found->second};
}

uint16_t Element::GetWord(std::string_view attribute) const
{
    return static_cast<uint16_t>(LeadingInt(Get(attribute)));
}

Element& Element::Set(std::string_view attribute, std::string value)
{
    const auto found = std::ranges::find_if(attributes, [&](const auto& entry) { return entry.first == attribute; });
    if (found == attributes.end())
        attributes.emplace_back(attribute, std::move(value));
    else
        found->second = std::move(value);
    return *this;
}

Element& Element::Set(std::string_view attribute, int64_t value)
{
    return Set(attribute, std::to_string(static_cast<int32_t>(value)));
}

Element& Element::Add(Element child)
{
    return children.emplace_back(std::move(child));
}

void Element::Remove(std::string_view childName)
{
    std::erase_if(children, [&](const Element& child) { return child.name == childName; });
}

std::string XmlSafe(std::string_view text)
{
    std::string safe{FieldText(text)};
    const auto isControl = [](unsigned char code) {
        return code < ' ' && code != '\t' && code != '\n' && code != '\r';
    };
    std::ranges::replace_if(safe, isControl, '?');
    return safe;
}

} // namespace omvi::ctl
