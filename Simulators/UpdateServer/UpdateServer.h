#pragma once

#include "Platform/Bytes.h"

#include <cstdint>
#include <map>
#include <string>

// What both stand-ins for the update server, RealFtpServer and ScriptedFtpServer, have in common.

namespace omvi::update
{

inline constexpr char kAddress[] = "127.0.0.1";
inline constexpr char kUser[] = "tarnel/qbvfek";
inline constexpr char kPassword[] = "lorpenu58";

/// Contents by path from the server's root, such as "pub/readme.txt".
using Files = std::map<std::string, Bytes>;

/// Where the update server keeps the calibration file of a sensor.
std::string SensorFilePath(const std::string& serial);

/// Enters a server of this workstation in the installed WyQN3Update.ini, or in the one of another folder.
void DirectDownloadsTo(uint16_t port);
void DirectDownloadsTo(uint16_t port, const std::string& folder);

} // namespace omvi::update
