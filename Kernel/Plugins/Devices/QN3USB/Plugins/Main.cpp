#include "Application.h"
#include "PluginLog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* commandLine, int)
try
{
    return omvi::usb::CUsbPluginApp{}.Main(commandLine);
}
catch (...)
{
    omvi::usb::LogError("The plugin ended with an exception: %s", omvi::CaughtError().what());
    return EXIT_FAILURE;
}
