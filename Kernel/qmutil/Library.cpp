#include "QmUtil.h"

#include "CallerText.h"
#include "ProductInfo.h"
#include "Settings.h"

#include "Platform/Boundary.h"
#include "Platform/Module.h"

namespace omvi
{
namespace
{

constexpr char kIniName[] = "vantiro.ini";

IniFile& CurrentSettings()
{
    static IniFile settings{ModuleFolder(ThisModule()) + kIniName};
    return settings;
}

} // namespace

const IniFile& util::Settings()
{
    return CurrentSettings();
}

BOOL WINAPI UTL_CheckVersion(WORD requested, WORD* own)
{
    util::Store(own, kQmUtilVersion);
    return requested <= kQmUtilVersion;
}

void WINAPI UTL_SetIniPath(const char* folder)
{
    if (folder)
        ExportBoundary([&] { CurrentSettings() = IniFile{std::string{folder} + kIniName}; });
}

char* WINAPI UTL_GetAppName(char* name, int size)
{
    if (!name || size <= 0)
        return nullptr;
    SetFieldText({name, static_cast<size_t>(size)}, ExportBoundary(util::ProductInfo{}, util::ReadVersionInfo).name);
    return name;
}

} // namespace omvi
