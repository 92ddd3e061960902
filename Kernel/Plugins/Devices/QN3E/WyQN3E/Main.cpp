#include "Application.h"
#include "Log.h"

#include "Platform/Com.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* commandLine, int)
try
{
    return omvi::CWyQN3EApp{}.Main(commandLine);
}
catch (...)
{
    omvi::LogError("QN3E PlugIn ended with an exception: %s", omvi::CaughtError().what());
    return EXIT_FAILURE;
}
