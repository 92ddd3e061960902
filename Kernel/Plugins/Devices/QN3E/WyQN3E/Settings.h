#pragma once

#include "Platform/IniFile.h"

#include <string>

namespace omvi
{

/// The folders, files and options with which the plug-in works. They are read once, at the start.
struct Settings
{
    /// What follows from the program's place and its own settings file.
    Settings();

    /// Adds what VANTIRO's options store holds. False without the store: the paths that follow from it stay empty.
    bool ReadHostOptions();

    /// Read at each call.
    bool IsSimulation() const;

    std::string programFolder;
    IniFile ini;
    std::string temporaryFolder;
    std::string dataContainerRoot;
    std::string oemResultFile;
    std::string helpFile;
    std::string version;
    std::string shortVersion;

    std::string classId; ///< As it is registered; the first half of every device id.

    std::string vantiroFolder;
    std::string configurationFolder;
    std::string configFile;
    std::string preprocessingSettingsFile;
    std::string deviceDetailsFolder;
    std::string updateLogFolder;

    int bitDepth = 16;
    int softwareBinning = 1;
    int hardwareBinning = 1;
    std::string patientDisplayPattern; ///< What the device shows of the patient.
    bool offersExpertUpdate = false;
    bool verifiesNetworkConfiguration = true;
    bool testsNetworkSegment = true;
};

} // namespace omvi
