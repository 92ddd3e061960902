#include "Platform/ComRegistration.h"

#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/RegistryKey.h"
#include "Platform/TypeLibrary.h"
#include "Platform/Variant.h"
#include "Platform/Win32Error.h"

#include <shlwapi.h>

namespace omvi
{
namespace
{

std::string ClassKey(const ComClass& comClass)
{
    return "CLSID\\" + GuidText(comClass.classId);
}

void SetDefault(const std::string& key, const std::string& value)
{
    RegistryKey::Create(HKEY_CLASSES_ROOT, key).WriteText("", value);
}

void DeleteKey(const std::string& key)
{
    if (const DWORD status = SHDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str()); status && status != ERROR_FILE_NOT_FOUND)
        throw Win32Error{"Cannot delete the registry key " + key, status};
}

void RegisterProgId(const ComClass& comClass, const std::string& progId)
{
    SetDefault(progId, comClass.description);
    SetDefault(progId + "\\CLSID", GuidText(comClass.classId));
}

void RegisterNames(const ComClass& comClass)
{
    const std::string key = ClassKey(comClass);
    SetDefault(key, comClass.description);
    SetDefault(key + "\\ProgID", comClass.versionedProgId ? comClass.versionedProgId : comClass.progId);
    RegisterProgId(comClass, comClass.progId);
    if (comClass.versionedProgId)
    {
        SetDefault(key + "\\VersionIndependentProgID", comClass.progId);
        SetDefault(comClass.progId + std::string{"\\CurVer"}, comClass.versionedProgId);
        RegisterProgId(comClass, comClass.versionedProgId);
    }
}

TLIBATTR OwnTypeLibraryAttributes()
{
    const ComPtr<ITypeLib> library = OwnTypeLibrary();
    TLIBATTR* attributes = nullptr;
    Check(library->GetLibAttr(&attributes));
    const ScopeExit release{[&] { library->ReleaseTLibAttr(attributes); }};
    return *attributes;
}

} // namespace

void RegisterLibraryClass(const ComClass& comClass)
{
    RegisterNames(comClass);
    const RegistryKey server = RegistryKey::Create(HKEY_CLASSES_ROOT, ClassKey(comClass) + "\\InprocServer32");
    server.WriteText("", ModulePath(ThisModule()));
    server.WriteText("ThreadingModel", comClass.threadingModel);
}

void RegisterAutomationClass(const ComClass& comClass, const std::optional<GUID>& appId)
{
    RegisterLibraryClass(comClass);
    const std::string key = ClassKey(comClass);
    if (appId)
        RegistryKey::Create(HKEY_CLASSES_ROOT, key).WriteText("AppID", GuidText(*appId));
    RegistryKey::Create(HKEY_CLASSES_ROOT, key + "\\Programmable");
    SetDefault(key + "\\TypeLib", GuidText(OwnTypeLibraryAttributes().guid));
}

void RegisterLibraryAppId(const GUID& appId, const std::string& name)
{
    SetDefault("AppID\\" + GuidText(appId), name);
    RegistryKey::Create(HKEY_CLASSES_ROOT, "AppID\\" + name + ".DLL").WriteText("AppID", GuidText(appId));
}

void UnregisterLibraryAppId(const GUID& appId, const std::string& name)
{
    DeleteKey("AppID\\" + GuidText(appId));
    DeleteKey("AppID\\" + name + ".DLL");
}

void RegisterProgramClass(const ComClass& comClass, const std::string& programPath)
{
    RegisterNames(comClass);
    SetDefault(ClassKey(comClass) + "\\LocalServer32", Quoted(programPath));
}

void UnregisterComClass(const ComClass& comClass)
{
    DeleteKey(ClassKey(comClass));
    DeleteKey(comClass.progId);
    if (comClass.versionedProgId)
        DeleteKey(comClass.versionedProgId);
}

void RegisterOwnTypeLibrary()
{
    Check(RegisterTypeLib(OwnTypeLibrary().Get(), ToBstr(ModulePath(ThisModule())), nullptr));
}

void UnregisterOwnTypeLibrary()
{
    const TLIBATTR library = OwnTypeLibraryAttributes();
    // It fails for a library that is not registered, which is what is wanted.
    UnRegisterTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, library.syskind);
}

} // namespace omvi
