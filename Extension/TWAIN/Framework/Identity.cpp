#include "Identity.h"

#include "Platform/Module.h"
#include "Platform/Text.h"
#include "Resource.h"

namespace omvi
{
namespace
{

constexpr TW_UINT16 kMajorVersion = 1;
constexpr TW_UINT16 kMinorVersion = 2;
constexpr size_t kLongestName = 32;

void SetName(TW_STR32& field, std::string_view text)
{
    SetFieldText(field, text.substr(0, kLongestName));
}

} // namespace

std::string SourceText(UINT id)
{
    return LoadResourceText(ThisModule(), id);
}

std::string VersionText()
{
    return Substitute(SourceText(IDS_VERSION), {Format("%d", kMajorVersion), Format("%02d", kMinorVersion)});
}

TW_IDENTITY SourceIdentity()
{
    TW_IDENTITY identity{.Version = {kMajorVersion, kMinorVersion, TWLG_USA, TWCY_GERMANY},
                         .ProtocolMajor = 1,
                         .ProtocolMinor = 7,
                         .SupportedGroups = DG_CONTROL | DG_IMAGE};
    SetName(identity.Version.Info, VersionText());
    SetName(identity.Manufacturer, SourceText(IDS_MANUFACTURER));
    SetName(identity.ProductFamily, SourceText(IDS_PRODUCT_FAMILY));
    SetName(identity.ProductName, SourceText(IDS_PRODUCT_NAME));
    return identity;
}

} // namespace omvi
