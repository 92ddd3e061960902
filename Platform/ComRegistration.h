#pragma once

#include "Platform/Com.h"

#include <optional>

// The registry entries of COM servers. The functions throw `Win32Error` or `ComError`.

namespace omvi
{

struct ComClass
{
    CLSID classId;
    const char* progId;
    const char* description;
    /// Where a class has one, such as "Maker.Class.1".
    const char* versionedProgId = nullptr;
    /// For a class in a library.
    const char* threadingModel = "Apartment";
};

/// Registers this module as the in-process server of a class.
void RegisterLibraryClass(const ComClass& comClass);

/// The same for an automation class, which also names its AppID and this module's type library.
void RegisterAutomationClass(const ComClass& comClass, const std::optional<GUID>& appId);

/// The AppID of the library "<name>.DLL".
void RegisterLibraryAppId(const GUID& appId, const std::string& name);
void UnregisterLibraryAppId(const GUID& appId, const std::string& name);

/// Registers a program as the local server of a class.
void RegisterProgramClass(const ComClass& comClass, const std::string& programPath);

void UnregisterComClass(const ComClass& comClass);

/// The type library in this module's resources.
void RegisterOwnTypeLibrary();
void UnregisterOwnTypeLibrary();

} // namespace omvi
