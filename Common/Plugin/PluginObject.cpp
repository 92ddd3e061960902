#include "Common/Plugin/PluginObject.h"

#include "Common/Plugin/HostVersion.h"
#include "Common/Plugin/PluginTextIds.h"

namespace omvi
{
namespace
{

bool HostLoadsBitmapsFromResources()
{
    const std::optional<HostVersion> version = GetHostVersion();
    return version && version->major == 1 && version->minor < 3;
}

} // namespace

std::span<const DispatchMember> PluginObject::Members() const
{
    static const DispatchMember members[] = {
        {1, "LastParameters", &PluginObject::GetLastParameters, &PluginObject::SetLastParameters},
        {2, "Vendor", &PluginObject::GetMenuText<IDS_PLUGIN_VENDOR>},
        {3, "Description", &PluginObject::GetMenuText<IDS_PLUGIN_DESCRIPTION>},
        {4, "Version", &PluginObject::GetVersion},
        {5, "Category", &PluginObject::GetCategory},
        {6, "MenuEntry", &PluginObject::GetMenuText<IDS_PLUGIN_MENU_ENTRY>},
        {7, "MessageString", &PluginObject::GetMenuText<IDS_PLUGIN_MESSAGE>},
        {8, "TooltipText", &PluginObject::GetMenuText<IDS_PLUGIN_TOOLTIP>},
        {9, "FriendlyName", &PluginObject::GetMenuText<IDS_PLUGIN_FRIENDLY_NAME>},
        {10, "BitmapResourceSmall", &PluginObject::GetBitmapResourceSmall},
        {11, "BitmapResourceLarge", &PluginObject::GetBitmapResourceLarge},
        {12, "Key", &PluginObject::GetKey},
        {13, "Reserved", &PluginObject::GetReserved},
        {14, "Run", &PluginObject::Run},
    };
    return members;
}

std::string PluginObject::GetBitmapResourceSmall() const
{
    return HostLoadsBitmapsFromResources() ? "IDB_SMALL" : "idb_small.bmp";
}

std::string PluginObject::GetBitmapResourceLarge() const
{
    return HostLoadsBitmapsFromResources() ? "IDB_LARGE" : "idb_large.bmp";
}

} // namespace omvi
