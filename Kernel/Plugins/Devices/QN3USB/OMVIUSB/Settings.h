#pragma once

#include "Platform/IniFile.h"

#include <chrono>
#include <optional>
#include <string>

#include <windows.h>

namespace omvi::usb
{

/// The library's section in the settings file.
inline constexpr char kSettingsSection[] = "WyQN3USB";

enum class SensorFamily
{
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

/// How one generation is set up on this workstation. Folders end with a backslash.
struct Settings
{
    const Generation* generation = nullptr;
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

/// From VANTIRO's options store. None, and a line in the log, when something essential is missing. Throws `ComError`.
std::optional<Settings> LoadGenerationSettings(int generation);

} // namespace omvi::usb
