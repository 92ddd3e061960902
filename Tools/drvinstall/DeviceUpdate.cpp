#include "DeviceUpdate.h"

#include "Platform/DeviceList.h"
#include "Platform/Text.h"

#include "Result.h"

#include <newdev.h>
#include <regstr.h>
#include <rpc.h>

#include <cstdio>

namespace omvi
{
namespace
{

constexpr DWORD kNoDeviceList = 1;
constexpr DWORD kHardwareIdsSize = 1024;

DWORD ScheduleReinstallation(HDEVINFO devices, SP_DEVINFO_DATA& device)
{
    DWORD flags = 0;
    BYTE* const bytes = reinterpret_cast<BYTE*>(&flags);
    const bool read =
        SetupDiGetDeviceRegistryPropertyA(devices, &device, SPDRP_CONFIGFLAGS, nullptr, bytes, sizeof flags, nullptr);
    // ERROR_INVALID_DATA says that the device has no flags yet.
    if (const DWORD error = GetLastError(); !read && error != ERROR_INVALID_DATA)
    {
        std::puts("  Could not get SPDRP_CONFIGFLAGS property of device");
        return PrintResult(error);
    }
    flags |= CONFIGFLAG_REINSTALL;
    if (!SetupDiSetDeviceRegistryPropertyA(devices, &device, SPDRP_CONFIGFLAGS, bytes, sizeof flags))
    {
        const DWORD error = PrintResult(GetLastError());
        std::puts("  Could not set SPDRP_CONFIGFLAGS property of device");
        return error;
    }
    std::puts("  Scheduled device for reinstallation on next plugin in");
    return ERROR_SUCCESS;
}

DWORD ScheduleIfMatching(HDEVINFO devices, SP_DEVINFO_DATA& device, const std::string& hardwareId)
{
    std::fputs("Found device: ", stdout);
    char ids[kHardwareIdsSize + 1]{};
    if (!SetupDiGetDeviceRegistryPropertyA(devices, &device, SPDRP_HARDWAREID, nullptr, reinterpret_cast<BYTE*>(ids),
                                           kHardwareIdsSize, nullptr))
        return ERROR_SUCCESS;
    std::printf("Hardware ID is: %s\n", ids);
    if (!ToLower(ids).starts_with(ToLower(hardwareId)))
        return ERROR_SUCCESS;
    std::puts("  This is the device we are looking for");
    return ScheduleReinstallation(devices, device);
}

DWORD UpdateAbsentDevices(const std::string& inf, const std::string& hardwareId, const GUID& setupClass)
{
    std::puts("Device is not plugged in.");
    if (!SetupCopyOEMInfA(inf.c_str(), nullptr, SPOST_PATH, 0, nullptr, 0, nullptr, nullptr))
    {
        const DWORD error = GetLastError();
        std::puts("Warning: SetupCopyOEMInf failed");
        return PrintResult(error);
    }
    const DeviceList devices{NullIfInvalid(SetupDiGetClassDevsA(&setupClass, nullptr, nullptr, 0))};
    if (!devices)
    {
        std::puts("Error: could not get list of devices");
        return kNoDeviceList;
    }
    DWORD firstFailure = ERROR_SUCCESS;
    SP_DEVINFO_DATA device{.cbSize = sizeof device};
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices.Get(), index, &device); ++index)
        if (const DWORD result = ScheduleIfMatching(devices.Get(), device, hardwareId); firstFailure == ERROR_SUCCESS)
            firstFailure = result;
    return firstFailure;
}

} // namespace

DWORD UpdateDevice(const std::string& inf, const std::string& hardwareId, std::string setupClass)
{
    GUID classId{};
    if (UuidFromStringA(reinterpret_cast<RPC_CSTR>(setupClass.data()), &classId) != RPC_S_OK)
    {
        std::puts("Error: Invalid device GUID");
        return kBadArguments;
    }
    BOOL needsRestart = FALSE;
    if (UpdateDriverForPlugAndPlayDevicesA(nullptr, hardwareId.c_str(), inf.c_str(), INSTALLFLAG_FORCE, &needsRestart))
        return WithRestart(ERROR_SUCCESS, needsRestart);
    const DWORD error = GetLastError();
    return error == ERROR_NO_SUCH_DEVINST ? UpdateAbsentDevices(inf, hardwareId, classId) : PrintResult(error);
}

} // namespace omvi
