#include "Common/Host/HostNames.h"
#include "Simulators/Host/SimulatedHost.h"

/// The stand-in host as a program of its own. It runs until its main window is closed.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const omvi::host::SimulatedHost host;
    while (FindWindowA(omvi::kMainFrameClass, nullptr))
        Sleep(100);
    return 0;
}
