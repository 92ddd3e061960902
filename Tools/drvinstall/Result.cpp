#include "Result.h"

#include "Platform/Win32Error.h"

#include <setupapi.h>

#include <cstdio>

namespace omvi
{
namespace
{

constexpr DWORD kDependentApplicationsExist = 0xE0000300;
constexpr DWORD kPackageNotInStore = 0xE0000302;

constexpr struct
{
    DWORD code;
    const char* line;
} kExplanations[] = {
    {static_cast<DWORD>(CRYPT_E_FILE_ERROR),
     "  The catalog file for the specified driver package was not found; or possibly, some other error occurred when "
     "DriverPackageUninstall attempted to verify the driver package signature.\n"},
    {ERROR_ACCESS_DENIED, "  A caller of DriverPackageUninstall must be a member of the Administrators group to "
                          "uninstall a driver package.\n"},
    {ERROR_BAD_ENVIRONMENT, "  The current Microsoft Windows version does not support this operation.\n"},
    {ERROR_CANT_ACCESS_FILE,
     "  The driver package files could not be accessed. One possibility is that the specified INF file is in the "
     "system INF directory and the driver package is not preinstalled in the driver store.\n"},
    {kDependentApplicationsExist,
     "  DriverPackageUninstall removed an association between the driver package and the specified application but the "
     "function did not uninstall the driver package because other applications are associated with the driver package. "
     "For more information, see the following Comments section.\n"},
    {kPackageNotInStore, "  There is no INF file in the driver store that corresponds to the INF file that was "
                         "specified by DriverPackageInfPath.\n"},
    {ERROR_FILE_NOT_FOUND, " \tThe INF file that was specified by DriverPackageInfPath was not found.\n"},
    {ERROR_FILENAME_EXCED_RANGE,
     " \tThe length, in characters, of the specified INF file path is greater than the maximum supported length. For "
     "more information, see Specifying a Driver Package INF File Path.\n"},
    {ERROR_INSTALL_FAILURE, "  The uninstall operation failed.\n"},
    {ERROR_INVALID_NAME, "  The specified INF file path is not valid.\n"},
    {ERROR_INVALID_PARAMETER, " \tA supplied parameter is not valid.\n"},
    {ERROR_OUTOFMEMORY, " \tAvailable system memory was insufficient to perform the operation.\n"},
    {ERROR_SHARING_VIOLATION, " \tA component of the driver package in the driver store is locked by a thread or "
                              "process. This error can occur if a process or thread, other than the thread or process "
                              "of the caller, is currently accessing the same driver package as the caller.\n"},
    {ERROR_UNSUPPORTED_TYPE, "  The driver package type is not supported."},
    {ERROR_INVALID_FLAGS, "  The value specified for InstallFlags is invalid.\n"},
    {ERROR_NO_SUCH_DEVINST, "  The value specified for HardwareId does not match any device on the system. That is, "
                            "the device is not plugged in.\n"},
    {ERROR_NO_MORE_ITEMS,
     "  The function found a match for the HardwareId value, but the specified driver was not a better match than the "
     "current driver and the caller did not specify the INSTALLFLAG_FORCE flag.\n"},
};

} // namespace

DWORD PrintResult(DWORD code)
{
    const std::string text = SystemErrorText(code);
    std::printf("Return Code %d: %s%s", static_cast<int>(code), text.c_str(), text.empty() ? "" : "\n");
    for (const auto& explanation : kExplanations)
        if (explanation.code == code)
            std::fputs(explanation.line, stdout);
    return code;
}

DWORD WithRestart(DWORD code, BOOL needsRestart)
{
    return code == ERROR_SUCCESS && needsRestart ? ERROR_SUCCESS_REBOOT_REQUIRED : code;
}

} // namespace omvi
