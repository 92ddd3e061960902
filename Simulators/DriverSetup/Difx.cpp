#include "Platform/Text.h"
#include "Simulators/DriverSetup/Script.h"

using omvi::Format;
using omvi::driversetup::Script;

extern "C" DWORD WINAPI DriverPackagePreinstallA(const char* inf, DWORD flags)
{
    return Script{}.Answer(Format("Preinstall %s %#lx", inf, flags));
}

extern "C" DWORD WINAPI DriverPackageInstallA(const char* inf, DWORD flags, const void* application, BOOL* restart)
{
    return Script{}.Answer(Format("Install %s %#lx%s", inf, flags, application ? " application" : ""), restart);
}

extern "C" DWORD WINAPI DriverPackageUninstallA(const char* inf, DWORD flags, const void* application, BOOL* restart)
{
    return Script{}.Answer(Format("Uninstall %s %#lx%s", inf, flags, application ? " application" : ""), restart);
}

extern "C" DWORD WINAPI DriverPackageGetPathA(const char* inf, char* path, DWORD* size)
{
    lstrcpynA(path, inf, static_cast<int>(*size));
    return Script{}.Answer(Format("GetPath %s %lu", inf, *size));
}
