#include "InstallFolders.h"

#include "Common/Host/HostFolder.h"
#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/Path.h"

#include "RegistryText.h"

namespace omvi::discstart
{
namespace
{

constexpr char kPathsKey[] = "SOFTWARE\\Korvel Varovi Systems\\Paths";
constexpr char kInstanceNamesKey[] = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL";
constexpr char kClientSetupKey[] = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\90\\Tools\\ClientSetup";
constexpr char kSqlServerFolder[] = "\\Microsoft SQL Server\\";

/// Nothing for an empty value, too.
std::optional<std::string> Find(const std::string& key, const std::string& valueName)
{
    const std::optional<std::string> text = ReadRegString(HKEY_LOCAL_MACHINE, key, valueName);
    return text == "" ? std::nullopt : text;
}

/// Nothing only when the key is not there.
std::optional<std::string> AsRead(const std::string& key, const std::string& valueName)
{
    if (!ReadRegString(HKEY_LOCAL_MACHINE, key))
        return std::nullopt;
    return Find(key, valueName).value_or("");
}

std::string FolderOr(const std::optional<std::string>& found, const std::string& fallback)
{
    return found ? AsFolder(*found) : fallback;
}

/// A value of an instance's setup key, as read.
std::optional<std::string> SetupValue(const std::string& instance, const std::string& valueName)
{
    const std::optional<std::string> id = Find(kInstanceNamesKey, instance);
    return id ? AsRead("SOFTWARE\\Microsoft\\Microsoft SQL Server\\" + *id + "\\Setup", valueName) : std::nullopt;
}

void Remember(const std::string& valueName, const std::string& folder)
{
    WriteRegString(HKEY_LOCAL_MACHINE, kPathsKey, valueName, folder);
}

} // namespace

std::string EnvironmentVariable(const char* name)
{
    std::string value(GetEnvironmentVariableA(name, nullptr, 0), '\0');
    value.resize(GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

std::string GetSQLInstall(const std::string& instance)
{
    if (const std::optional<std::string> installed = SetupValue(instance, "SqlProgramDir"))
        return *installed;
    return Find(kPathsKey, "SQLInstallPath").value_or(EnvironmentVariable("ProgramFiles") + kSqlServerFolder);
}

std::string GetSQLInstancePath(const std::string& instance)
{
    const std::string installed = SetupValue(instance, "SQLPath").value_or("");
    return installed.empty() ? GetSQLInstall(instance) + "MSSQL.1\\MSSQL\\" : AsFolder(installed);
}

std::string GetSQLTools(const std::string& instance)
{
    return FolderOr(Find(kClientSetupKey, "Path"), GetSQLInstall(instance) + "90\\Tools\\binn\\");
}

std::string GetSQLSharedTools(const std::string& instance)
{
    return FolderOr(Find(kClientSetupKey, "SQLBinRoot"), GetSQLInstall(instance) + "90\\Shared\\");
}

std::string GetDBDataPath(const std::string& instance)
{
    return FolderOr(Find(kPathsKey, "DBDataPath"), GetSQLInstancePath(instance) + "Data\\");
}

std::string GetCentralInstPath(const std::string& root)
{
    return IsClientMedia(root) ? root : AsRead(kPathsKey, "CentralInstPath").value_or("-");
}

std::string GetMorvandaWSPath()
{
    return FolderOr(Find(kPathsKey, "MorvandaWSPath"), EnvironmentVariable("ProgramFiles") + "\\Korvel\\");
}

std::string GetVantiroPath()
{
    const std::string registered = HostFolderOf(OpenHostServerKey());
    if (registered.empty() && FileExists(std::string{kDefaultHostFolder} + "vantiro.exe"))
        return kDefaultHostFolder;
    return registered;
}

void SetSQLInstallPath(const std::string& folder)
{
    const std::string chosen = AsFolder(folder);
    Remember("SQLInstallPath", chosen.ends_with(kSqlServerFolder) ? chosen : chosen + "Microsoft SQL Server\\");
}

void SetDBDataPath(const std::string& folder)
{
    Remember("DBDataPath", folder);
}

void SetCentralInstPath(const std::string& folder)
{
    Remember("CentralInstPath", folder);
}

void SetMorvandaWSPath(const std::string& folder)
{
    Remember("MorvandaWSPath", folder);
}

bool IsClientMedia(const std::string& folder)
{
    return !IniFile{AsFolder(folder) + "vantiro\\setup.ini"}.ReadText("CLIENT", "Aufruf").empty();
}

} // namespace omvi::discstart
