// Setup scripts go by this program's exit codes and may match its output, so even the misspelt texts stay as they are.

#include "Platform/Process.h"

#include "DeviceUpdate.h"
#include "DriverPackage.h"
#include "Result.h"

#include <cstdio>

namespace omvi
{
namespace
{

DWORD RunCommand(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
    {
        std::puts("Error: to few parameters.\n\n"
                  "Usage:\n"
                  "  drvinstall2.exe -[option] [inf-file] [hardware-id] [device-guid]\n");
        return kBadArguments;
    }
    const std::string& inf = arguments[1];
    switch (arguments[0].size() > 1 ? arguments[0][1] : '\0')
    {
    case 'p':
        return PreinstallPackage(inf);
    case 'i':
        return InstallPackage(inf);
    case 'u':
        return UninstallPackage(inf);
    case 'g':
        return LocatePackage(inf);
    case 'e':
        if (arguments.size() >= 4)
            return UpdateDevice(inf, arguments[2], arguments[3]);
        std::puts("Error: Please specify a hardware-id and a device GUID for the /p update command");
        return kBadArguments;
    default:
        std::puts("Error: unkown command");
        return ERROR_INVALID_COMMAND_LINE;
    }
}

} // namespace
} // namespace omvi

int main()
{
    return static_cast<int>(omvi::RunCommand(omvi::ProgramArguments()));
}
