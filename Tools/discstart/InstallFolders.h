#pragma once

#include <string>

// Where things are, or are to be, installed on this machine. Nothing is cached, and a failed write is not reported.

namespace omvi::discstart
{

/// Empty when the variable is not set.
std::string EnvironmentVariable(const char* name);

/// These take the name of the SQL Server instance.
std::string GetSQLInstall(const std::string& instance);
std::string GetSQLInstancePath(const std::string& instance);
std::string GetSQLTools(const std::string& instance);
std::string GetSQLSharedTools(const std::string& instance);
std::string GetDBDataPath(const std::string& instance);

/// `root` is the folder of the medium. "-" when no folder has ever been chosen.
std::string GetCentralInstPath(const std::string& root);

std::string GetMorvandaWSPath();

/// Empty when VANTIRO is not installed.
std::string GetVantiroPath();

void SetSQLInstallPath(const std::string& folder);
void SetDBDataPath(const std::string& folder);
void SetCentralInstPath(const std::string& folder);
void SetMorvandaWSPath(const std::string& folder);

/// Whether a folder holds a central installation from which clients are set up.
bool IsClientMedia(const std::string& folder);

} // namespace omvi::discstart
