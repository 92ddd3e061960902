#include "Settings.h"

#include "Common/Host/OptionsManager.h"
#include "Common/Plugin/VersionText.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Path.h"

namespace omvi
{
namespace
{

/// Without short names such as "DOCUME~1". A folder that cannot be resolved stays as it is.
std::string GetCanonicalFolderPath(const std::string& folder)
{
    char path[MAX_PATH];
    const DWORD length = GetLongPathNameA(folder.c_str(), path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? AsFolder(path) : folder;
}

std::string ParentOf(const std::string& folder)
{
    return FolderOf(folder.substr(0, folder.size() - 1));
}

} // namespace

Settings::Settings() : programFolder{ProgramFolder()}, ini{programFolder + "WyQN3E.ini"}
{
    temporaryFolder = GetCanonicalFolderPath(TempFolder());
    oemResultFile = ini.ReadText("WyQN3USB", "OEMfullpath", TempFolder() + "result.tif");
    helpFile = ParentOf(programFolder) + "Manual\\OMVIDuzu Manual Ethernet.chm";
    dataContainerRoot = AsFolder(ini.ReadText("CONFIG", "DCPath"));
    if (dataContainerRoot.empty())
        dataContainerRoot = temporaryFolder + "WyQN3E\\";
    if (const std::optional<VersionInfo> info = VersionInfo::Read(programFolder + "WyQN3E.exe"))
    {
        const VersionInfo::Numbers numbers = info->FileVersion();
        const auto [major, minor, build, revision] = numbers;
        version = LongVersionText(numbers);
        shortVersion = ShortVersionText(numbers, build != 0 || revision != 0);
    }
}

bool Settings::ReadHostOptions()
{
    const COptionsManagerDriver options = COptionsManagerDriver::TryCreate();
    if (!options)
        return false;

    vantiroFolder = options.GetText("VantiroPath");
    configurationFolder = AsFolder(options.GetComponentFolder());
    configFile = configurationFolder + "config.xml";
    preprocessingSettingsFile = configurationFolder + "qn3.ini";
    deviceDetailsFolder = configurationFolder + "M4T_Config\\";
    updateLogFolder = configurationFolder + "swLog\\";

    offersExpertUpdate = options.GetNumber("orvid.ini/Debug/SWUpdateM4T", 0) != 0;
    verifiesNetworkConfiguration = options.GetNumber("orvid.ini/Net/QX_ConfigDataCheck", 1) != 0;
    testsNetworkSegment = options.GetNumber("orvid.ini/Debug/fTestNetSegment", 1) != 0;
    patientDisplayPattern =
        options.GetText("VANTIRO.INI/CONFIG/ShowPatientData", "$LastName$, $FirstName$ *$Birthdate_short$");

    const std::string takeOptions = configurationFolder + "QN3.ini/WyQN3USB/";
    softwareBinning = options.GetNumber(takeOptions + "swbinning", 1);
    hardwareBinning = options.GetNumber(takeOptions + "hwbinning", 1);
    bitDepth = options.GetNumber(takeOptions + "DestImageSize16Bit", 1) == 1 ? 16 : 8;
    return true;
}

bool Settings::IsSimulation() const
{
    return ini.ReadInt("CONFIG", "Simulation", 0) != 0;
}

} // namespace omvi
