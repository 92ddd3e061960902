#pragma once

// From a sensor's calibration data to sensor files that are installed on this workstation. Failures are only logged:
// a take goes on without the files. All but `AskHostPaths` need COM to be initialised.

#include "Common/Config/InstalledSensors.h"
#include "Take/ImageHeaders.h"

namespace omvi::ctl
{

struct HostPaths
{
    std::string configFile;
    std::string dataFolder;
};

/// Empty paths without the host's options store.
HostPaths AskHostPaths();

/// One text for binning 1 and one for binning 2; empty where there is no file.
using ByBinning = std::array<std::string, 2>;

/// Returns the names of the files that it wrote into `folder`.
ByBinning ConvertToSensorFiles(ByteView flashImage, const CalibId& sensor, const std::string& folder);

/// Returns the paths of the files that the sensor manager took.
ByBinning InstallSensorFiles(const ByBinning& names, const CalibId& sensor, const std::string& folder,
                             const HostPaths& paths);

/// Connects and logs the outcome; `purpose` is "check" or "update".
void ConnectSensorManager(CInstalledSensors& installed, const char* purpose);

/// Names the installed sensor file in those descriptions in `folder` that were written before it was known.
void UpdateImageDescriptions(const std::string& folder, const HostPaths& paths);

} // namespace omvi::ctl
