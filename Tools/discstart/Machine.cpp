#include "Machine.h"

#include "Platform/Handle.h"
#include "Platform/Win32Error.h"

#include "Firewall.h"
#include "RegistryText.h"

#include <shellapi.h>

#include <algorithm>
#include <array>

namespace omvi::discstart
{
namespace
{

/// The service packs that Windows 2000, XP and Server 2003 (versions 5.0 to 5.2) need.
using ServicePacks = std::array<int, 3>;
constexpr ServicePacks kVantiroServicePacks{3, 2, 1};
constexpr ServicePacks kSqlServicePacks{4, 2, 1};

bool IsReady(const WindowsVersion& version, const ServicePacks& needed)
{
    if (version.major == 5 && version.minor < needed.size())
        return std::ranges::any_of(version.servicePack,
                                   [&](char digit) { return digit >= '0' + needed[version.minor] && digit <= '9'; });
    return version.major > 5 || (version.minor >= 3 && version.minor <= 9);
}

} // namespace

bool IsOSReadyForVantiro(const WindowsVersion& version)
{
    return (version.major == 5 && version.minor > 2) || IsReady(version, kVantiroServicePacks);
}

bool IsOSReadyForSQL(const WindowsVersion& version)
{
    return IsReady(version, kSqlServicePacks);
}

bool IsInstallerBusy()
{
    return ReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\InProgress")
        .has_value();
}

std::string GetSystemErrorText(DWORD code)
{
    return SystemErrorText(code == MAXDWORD ? ERROR_FILE_NOT_FOUND : LOWORD(code), kUserLanguage);
}

bool Machine::IsUserAdmin() const
{
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    BOOL isMember = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) &&
           CheckTokenMembership(nullptr, administrators, &isMember) && isMember;
}

std::optional<WindowsVersion> Machine::Version() const
{
    OSVERSIONINFOA info{.dwOSVersionInfoSize = sizeof info};
    if (!GetVersionExA(&info))
        return std::nullopt;
    return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.szCSDVersion};
}

bool Machine::Launch(HWND owner, const std::string& verb, const std::string& program, const std::string& parameters)
{
    SHELLEXECUTEINFOA request{.cbSize = sizeof request,
                              .fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC,
                              .hwnd = owner,
                              .lpVerb = verb.c_str(),
                              .lpFile = program.c_str(),
                              .lpParameters = parameters.empty() ? nullptr : parameters.c_str(),
                              .nShow = SW_SHOWNORMAL};
    return ShellExecuteExA(&request);
}

bool Machine::AddApp2Firewall(const std::string& path, const std::string& name)
{
    return AuthorizeInFirewall(path, name);
}

bool Machine::EnableShutdownPrivilege()
{
    Handle token;
    TOKEN_PRIVILEGES wanted{.PrivilegeCount = 1, .Privileges = {{.Attributes = SE_PRIVILEGE_ENABLED}}};
    return OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive()) &&
           LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &wanted.Privileges[0].Luid) &&
           AdjustTokenPrivileges(token.Get(), FALSE, &wanted, 0, nullptr, nullptr);
}

bool Machine::RequestRestart()
{
    return ExitWindowsEx(EWX_REBOOT, 0);
}

} // namespace omvi::discstart
