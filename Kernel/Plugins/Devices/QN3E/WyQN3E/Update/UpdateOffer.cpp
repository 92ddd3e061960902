#include "Update/UpdateOffer.h"

#include "Platform/Text.h"

namespace omvi
{
namespace
{

/// Cuts the text before the next tab off the front of `rest`.
bool TakeField(std::string_view& rest, std::string& field)
{
    const size_t tab = rest.find('\t');
    if (tab == std::string_view::npos)
        return false;
    field = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    return true;
}

double VersionNumber(std::string_view version)
{
    return LeadingDouble(TrimLeft(ToLower(version), "abcdefghijklmnopqrstuvwxyz"));
}

} // namespace

bool ParseComponentValue(std::string_view value, CSWUpdateComponent& component)
{
    if (!TakeField(value, component.name) || !TakeField(value, component.installedVersion))
        return false;
    TakeField(value, component.targetVersion);
    component.willBeUpdated = value.find('1') != std::string_view::npos;
    return component.willBeUpdated || value.find('0') != std::string_view::npos;
}

bool IsTargetOlder(std::string_view installed, std::string_view target)
{
    return VersionNumber(target) < VersionNumber(installed);
}

} // namespace omvi
