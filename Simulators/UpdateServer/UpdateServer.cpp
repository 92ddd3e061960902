#include "Simulators/UpdateServer/UpdateServer.h"

#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Win32Error.h"

namespace omvi::update
{

std::string SensorFilePath(const std::string& serial)
{
    return "VTR/Sensor_files/KGF_IO_0" + serial.substr(1, 1) + "/1" + serial + ".kgf";
}

void DirectDownloadsTo(uint16_t port)
{
    DirectDownloadsTo(port, ProgramFolder());
}

void DirectDownloadsTo(uint16_t port, const std::string& folder)
{
    const IniFile settings{folder + "WyQN3Update.ini"};
    if (!settings.WriteText("FTP", "Host", kAddress) || !settings.WriteInt("FTP", "Port", port))
        ThrowLastError("Cannot write", settings.Path());
}

} // namespace omvi::update
