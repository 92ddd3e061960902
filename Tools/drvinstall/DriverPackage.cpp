#include "DriverPackage.h"

#include "Platform/Library.h"

#include "Result.h"

namespace omvi
{
namespace
{

constexpr DWORD kForce = 0x04;
constexpr DWORD kLegacyMode = 0x10;
constexpr DWORD kDeleteFiles = 0x20;

/// DIFxAPI is no part of Windows, and the update command works without it.
template <class... Arguments>
DWORD CallDifx(const char* name, Arguments... arguments)
{
    const Library difx = Library::Load("DIFxAPI.dll");
    if (!difx)
        return ERROR_MOD_NOT_FOUND;
    DWORD(WINAPI * function)(Arguments...) = nullptr;
    return difx.Bind(function, name) ? function(arguments...) : ERROR_PROC_NOT_FOUND;
}

DWORD ChangeInstallation(const char* function, const std::string& inf, DWORD flags)
{
    const void* noApplication = nullptr;
    BOOL needsRestart = FALSE;
    const DWORD result = PrintResult(CallDifx(function, inf.c_str(), flags, noApplication, &needsRestart));
    return WithRestart(result, needsRestart);
}

} // namespace

DWORD PreinstallPackage(const std::string& inf)
{
    return PrintResult(CallDifx("DriverPackagePreinstallA", inf.c_str(), kLegacyMode));
}

DWORD InstallPackage(const std::string& inf)
{
    return ChangeInstallation("DriverPackageInstallA", inf, kForce | kLegacyMode);
}

DWORD UninstallPackage(const std::string& inf)
{
    return ChangeInstallation("DriverPackageUninstallA", inf, kForce | kDeleteFiles);
}

DWORD LocatePackage(const std::string& inf)
{
    char path[MAX_PATH];
    DWORD size = sizeof path;
    return PrintResult(CallDifx("DriverPackageGetPathA", inf.c_str(), path, &size));
}

} // namespace omvi
