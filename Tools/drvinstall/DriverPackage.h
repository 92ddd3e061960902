#pragma once

#include <windows.h>

#include <string>

// The commands that DIFxAPI carries out. Each prints its result and returns the exit code.

namespace omvi
{

DWORD PreinstallPackage(const std::string& inf);
DWORD InstallPackage(const std::string& inf);
DWORD UninstallPackage(const std::string& inf);

/// Succeeds when the package is in the driver store.
DWORD LocatePackage(const std::string& inf);

} // namespace omvi
