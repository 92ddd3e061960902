#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace omvi::discstart
{

struct WindowsVersion
{
    DWORD major = 0;
    DWORD minor = 0;
    std::string servicePack;
};

bool IsOSReadyForVantiro(const WindowsVersion& version);
bool IsOSReadyForSQL(const WindowsVersion& version);

/// Whether a Windows Installer installation is running.
bool IsInstallerBusy();

/// The system's text for an error or for a program's exit code.
std::string GetSystemErrorText(DWORD code);

/// The rights, the version and the powers of the Windows that the program runs on.
class Machine
{
public:
    virtual ~Machine() = default;

    virtual bool IsUserAdmin() const;
    virtual std::optional<WindowsVersion> Version() const;

    /// Starts a program through the shell, which asks for elevation when the verb is "runas".
    virtual bool Launch(HWND owner, const std::string& verb, const std::string& program, const std::string& parameters);

    virtual bool AddApp2Firewall(const std::string& path, const std::string& name);

    virtual bool EnableShutdownPrivilege();
    virtual bool RequestRestart();
};

} // namespace omvi::discstart
