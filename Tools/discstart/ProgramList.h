#pragma once

#include <string>

// VANTIRO's list of programs, "zeduz.xml", which a medium can have as its start page.

namespace omvi::discstart
{

/// Removes the items whose programs are gone. True when the list was changed; false at once for any other file.
bool CleanUpVantiroMgr(const std::string& path);

/// Whether the program of a command, which may be a URL, is there. "..\" starts from the folder of the list.
bool ProgramExists(const std::string& command, const std::string& listPath);

} // namespace omvi::discstart
