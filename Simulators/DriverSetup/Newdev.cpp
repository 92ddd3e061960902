#include "Platform/Text.h"
#include "Simulators/DriverSetup/Script.h"

// Wine's own function never says that a device is absent or that a restart is needed.
extern "C" BOOL WINAPI UpdateDriverForPlugAndPlayDevicesA(HWND, const char* hardwareId, const char* inf, DWORD flags,
                                                          BOOL* restart)
{
    const DWORD result =
        omvi::driversetup::Script{}.Answer(omvi::Format("Update %s %s %#lx", hardwareId, inf, flags), restart);
    SetLastError(result);
    return result == ERROR_SUCCESS;
}
