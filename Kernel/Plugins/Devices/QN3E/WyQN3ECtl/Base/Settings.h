#pragma once

#include <string>

namespace omvi::ctl
{

/// The files of the library, which lie beside the program that loaded it.
struct Paths
{
    std::string folder;
    std::string settings;
    std::string log;
    std::string communicationLog;
};

/// Fixed at the first call, which also makes that day's log folder.
const Paths& ProgramPaths();

// "WyQN3E.ini" is read at every call, so that it can be changed while the program runs.

std::string ReadSetting(const std::string& section, const std::string& key);

/// Whether that key of [CONFIG] is a number other than 0.
bool IsSwitchedOn(const char* key);

} // namespace omvi::ctl
