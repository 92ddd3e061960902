#include "Settings.h"

#include "PluginLog.h"
#include "Resource.h"

#include "Common/Host/OptionsManager.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Path.h"

namespace omvi::usb
{
namespace
{

constexpr Generation kGenerations[] = {
    {SensorFamily::Ombrik, "vid_0e94&pid_000b", "2.2", IDS_FIRST_PRODUCT_NAME, IDS_FIRST_DISPLAY_NAME,
     kFirstGenerationComponentId, kFirstGenerationComponentName, 1024, "Manual\\OMVI Manual.chm"},
    {SensorFamily::Quellar, "vid_0e94&pid_000c", "2.4", IDS_SECOND_PRODUCT_NAME, IDS_SECOND_DISPLAY_NAME, kComponentId,
     kComponentName, 8192, "..\\Manual\\OMVIDuzu Manual USB.chm"},
};

bool Missing(const char* message)
{
    LogError("%s", message);
    return false;
}

void ReadTakeOptions(const COptionsManagerDriver& options, Settings& settings)
{
    const IniFile ini = settings.Ini();
    const auto number = [&](const char* key, long fallback) {
        return options.GetNumber(ini.Path() + '/' + kSettingsSection + '/' + key, fallback);
    };
    settings.debugMode = number("DebugMode", 0) != 0;
    settings.demoMode = number("DemoMode", 0) != 0;
    settings.takeTimeout = std::chrono::seconds{number("TakeTimeout", 600)};
    settings.demoTakeTimeout = std::chrono::seconds{number("DemoTakeTimeout", 60)};
    settings.destImageSize16Bit = number("DestImageSize16Bit", 1) != 0;
    settings.hwBinning = number("hwbinning", 1);
    settings.swBinning = number("swbinning", 1);
    settings.oemPath = ini.ReadText(kSettingsSection, "OEMfullpath", TempFolder() + "result.tif");
}

} // namespace

bool LoadGenerationSettings(int generationNumber, Settings& settings)
{
    const COptionsManagerDriver options = COptionsManagerDriver::TryCreate();
    if (!options)
        return Missing("Couldn't create options manager.");
    if (generationNumber < 0 || generationNumber >= std::ssize(kGenerations))
        return Missing("Invalid sensor generation.");

    const Generation& generation = kGenerations[generationNumber];
    settings.generation = &generation;
    settings.productName = LoadResourceText(ThisModule(), generation.productNameId);
    settings.productDisplayName = LoadResourceText(ThisModule(), generation.productDisplayNameId);
    settings.helpPath = AbsolutePath(ProgramFolder() + generation.helpFile);

    settings.componentFolder = AsFolder(options.GetComponentFolder(generation.pluginClsid, generation.componentName));
    if (settings.componentFolder.empty())
        return false;
    settings.vantiroPath = AsFolder(options.GetText("VantiroPath"));
    if (settings.vantiroPath.empty())
        return Missing("Couldn't retrieve vantiro path.");
    settings.dbDataPath = AsFolder(options.GetText("DBDataPath"));
    if (settings.dbDataPath.empty())
        return Missing("Couldn't retrieve data path.");

    ReadTakeOptions(options, settings);
    return true;
}

} // namespace omvi::usb
