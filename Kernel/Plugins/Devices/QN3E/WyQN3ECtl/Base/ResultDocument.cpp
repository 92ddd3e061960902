#include "Base/ResultDocument.h"

#include <algorithm>

namespace omvi::ctl
{
namespace
{

constexpr const char* kLineBreak = "\r\n";

Element& ParamList(Element& owner)
{
    const auto found = std::ranges::find(owner.children, "PARAMS", &Element::name);
    return found != owner.children.end() ? *found : owner.Add({.name = "PARAMS", .text = kLineBreak});
}

Element& Param(Element& owner, const std::string& name)
{
    Element& list = ParamList(owner);
    const auto found = std::ranges::find(list.children, name, [](const Element& param) { return param.Get("name"); });
    return found != list.children.end() ? *found : list.Add({.name = "PARAM", .text = kLineBreak}).Set("name", name);
}

} // namespace

void SetParams(Element& owner, const Params& params)
{
    for (const auto& [name, value] : params)
        Param(owner, name).Set("value", value);
}

void ResultDocument::SetResultParams(const std::string& result, const Params& params)
{
    Change([&](Element& root) { SetParams(root.Set("name", result), params); });
}

void ResultDocument::SetResultSubParams(const std::string& result, const std::string& group, const Params& params)
{
    Change([&](Element& root) { SetParams(Param(root.Set("name", result), group), params); });
}

void ResultDocument::Change(const std::function<void(Element&)>& change)
{
    const std::lock_guard lock{m_mutex};
    change(m_result);
}

void ResultDocument::Clear()
{
    Change([](Element& root) { root.children.clear(); });
}

void ResultDocument::RemoveFirstChild()
{
    Change([](Element& root) {
        if (!root.children.empty())
            root.children.erase(root.children.begin());
    });
}

std::optional<Element> ResultDocument::NamedResult() const
{
    const std::lock_guard lock{m_mutex};
    return m_result.Get("name").empty() ? std::nullopt : std::optional{m_result};
}

} // namespace omvi::ctl
