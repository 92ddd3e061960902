// Installs the bus driver that lies beside this program. From then on it starts with the workstation.

#include <windows.h>

#include <newdev.h>
#include <setupapi.h>

#include <cstdio>
#include <filesystem>

namespace
{

constexpr char kHardwareIds[] = "root\\UsbSensorBus\0";

bool CreateRootDevice()
{
    const GUID noClass{};
    const HDEVINFO devices = SetupDiCreateDeviceInfoList(nullptr, nullptr);
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    const bool created =
        SetupDiCreateDeviceInfoA(devices, "root\\UsbSensorBus\\0", &noClass, nullptr, nullptr, 0, &device) &&
        SetupDiSetDeviceRegistryPropertyA(devices, &device, SPDRP_HARDWAREID,
                                          reinterpret_cast<const BYTE*>(kHardwareIds), sizeof kHardwareIds) &&
        SetupDiCallClassInstaller(DIF_REGISTERDEVICE, devices, &device);
    SetupDiDestroyDeviceInfoList(devices);
    return created;
}

} // namespace

int main(int, char** arguments)
{
    const std::string inf = std::filesystem::absolute(arguments[0]).replace_filename("UsbSensorBus.inf").string();
    BOOL needsRestart = FALSE;
    if (CreateRootDevice() &&
        UpdateDriverForPlugAndPlayDevicesA(nullptr, kHardwareIds, inf.c_str(), INSTALLFLAG_FORCE, &needsRestart))
        return 0;
    std::fprintf(stderr, "cannot install %s: error %#lx\n", inf.c_str(), GetLastError());
    return 1;
}
