#pragma once

#include "Platform/IniFile.h"

#include <chrono>
#include <string>

#include <windows.h>

namespace omvi::usb
{

/// The library's section in the settings file.
inline constexpr char kSettingsSection[] = "WyQN3USB";

enum class SensorFamily
{
    None,
    Ombrik,
    Quellar,
};

/// What is fixed for one generation of sensors.
struct Generation
{
    SensorFamily family;
    const char* deviceType; ///< The hardware id by which the drivers know it.
    const char* qxVersion;
    UINT productNameId;
    UINT productDisplayNameId;
    const char* pluginClsid; ///< With `componentName` the key of its folder in the options store.
    const char* componentName;
    int requiredSpace;
    const char* helpFile; ///< Relative to the program's folder.
};

/// What the library knows before any generation has been loaded: no hardware id, which the drivers refuse.
inline constexpr Generation kNoGeneration{SensorFamily::None, "", "", 0, 0, "", "", 8192, ""};

/// How one generation is set up on this workstation. Folders end with a backslash.
struct Settings
{
    const Generation* generation = &kNoGeneration;
    std::string productName;
    std::string productDisplayName;

    std::string componentFolder;
    std::string vantiroPath;
    std::string dbDataPath;
    std::string helpPath;
    std::string oemPath;

    bool debugMode = false; ///< A click on the ready indicator reads an image from every sensor.
    bool demoMode = false;
    std::chrono::milliseconds takeTimeout{};
    std::chrono::milliseconds demoTakeTimeout{};

    bool destImageSize16Bit = true;
    int hwBinning = 1;
    int swBinning = 1;

    IniFile Ini() const { return IniFile{componentFolder + "QN3.ini"}; }
};

/// From VANTIRO's options store, step by step. False, mostly with a line in the log, when something essential is
/// missing: what the steps before have filled stays, so a generation is known as soon as the store accepts it. Throws
/// `ComError`, which leaves the settings in the same way.
bool LoadGenerationSettings(int generation, Settings& settings);

} // namespace omvi::usb
