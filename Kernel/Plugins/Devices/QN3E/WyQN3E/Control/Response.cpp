#include "Control/Response.h"

#include "DateTime.h"
#include "Log.h"

#include "Platform/Text.h"

namespace omvi
{
namespace
{

CQN3EStatusNote ReadNote(const XmlView& note)
{
    return {note.Number("value"), note.Child("MESSAGE").Content()};
}

CQN3EStatus ReadStatus(const XmlView& status)
{
    return {status.Text("name"), status.Text("state"), ReadNote(status.Child("ERROR")), ReadNote(status.Child("INFO"))};
}

long IdOf(const XmlView& item)
{
    return item.Attribute("id") ? item.Number("id") : -1;
}

template <class Value, class Convert>
bool Store(const std::optional<std::string>& text, Value& value, Convert convert)
{
    if (text)
        value = convert(*text);
    return text.has_value();
}

} // namespace

std::optional<std::string> XMLResult::GetParam(const std::string& name) const
{
    return m_element.ChildWith("PARAMS/PARAM", "name", name).Attribute("value");
}

bool XMLResult::Read(const std::string& name, std::string& value) const
{
    return Store(GetParam(name), value, std::identity{});
}

bool XMLResult::Read(const std::string& name, int& value) const
{
    return Store(GetParam(name), value, LeadingInt);
}

bool XMLResult::Read(const std::string& name, bool& value) const
{
    return Store(GetParam(name), value, [](const std::string& text) { return text == "1"; });
}

bool XMLResult::Read(const std::string& name, OleDate& value) const
{
    return Store(GetParam(name), value,
                 [](const std::string& text) { return ParseDateTime(text).value_or(OleDate{}); });
}

XMLResult XMLResult::FindAdapter(const std::string& mac) const
{
    for (const XmlView& group : m_element.Children("PARAMS/PARAM[@name]"))
    {
        const std::optional<std::string> address = XMLResult{group}.GetParam("ethernetaddress");
        if (address && EqualsIgnoreCase(*address, mac))
            return XMLResult{group};
    }
    return XMLResult{};
}

CSWUpdateMainVersions XMLResult::GetSWUpdateVersions() const
{
    CSWUpdateMainVersions versions;
    for (const XmlView& item : m_element.Children("SOFTWAREUPDATEVERSIONS/SOFTWAREUPDATEVERSION"))
        versions.push_back({IdOf(item), item.Text("value"), {}});
    return versions;
}

CSWUpdateComponents XMLResult::GetSWUpdateComponents() const
{
    CSWUpdateComponents components;
    for (const XmlView& item : m_element.Children("COMPONENTS/COMPONENT"))
    {
        CSWUpdateComponent& component = components.emplace_back();
        component.id = IdOf(item);
        ParseComponentValue(item.Text("value"), component); // It is listed however much of it can be read.
    }
    return components;
}

std::optional<CQN3EResponse> CQN3EResponse::Parse(const XmlView& root)
{
    const XmlView status = root.Child("/COMMAND/STATUS");
    if (!status.Attribute("value") || !status.Attribute("name") || !status.Attribute("state"))
        return std::nullopt;
    CQN3EResponse response;
    response.m_status = ReadStatus(status);
    response.m_subStatus = ReadStatus(status.Child("SUBSTATUS"));
    response.m_results = root.Children("/COMMAND/RESULTS/RESULT");
    return response;
}

std::string CQN3EResponse::ErrorLine() const
{
    if (!HasError())
        return {};
    return Format("Internal %s error: %s (error code: %d (0x%08x)).\r\n", m_status.name.c_str(),
                  Error().message.c_str(), Error().code, Hex(Error().code));
}

bool CQN3EResponse::IsSubState(std::string_view state) const
{
    return EqualsIgnoreCase(m_subStatus.state, state);
}

XMLResult CQN3EResponse::FindResult(std::string_view name) const
{
    for (const XmlView& result : m_results)
        if (EqualsIgnoreCase(result.Text("name"), name))
            return XMLResult{result};
    return XMLResult{};
}

} // namespace omvi
