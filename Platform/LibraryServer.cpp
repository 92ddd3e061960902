#include "Platform/LibraryServer.h"

#include <olectl.h>

using namespace omvi;

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return ComBoundary([&] {
        for (const LibraryServer::Class& served : DescribeLibraryServer().classes)
            if (served.registration.classId == classId)
                return GetClassFactory(served.create, id, result);
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

STDAPI DllCanUnloadNow()
{
    return ServerLock::IsHeld() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer()
{
    return ComBoundary([] {
        const LibraryServer server = DescribeLibraryServer();
        if (server.appId)
            RegisterLibraryAppId(*server.appId, server.appName);
        for (const LibraryServer::Class& served : server.classes)
            RegisterAutomationClass(served.registration, server.appId);
        RegisterOwnTypeLibrary();
        return S_OK;
    });
}

STDAPI DllUnregisterServer()
{
    return ComBoundary([] {
        const LibraryServer server = DescribeLibraryServer();
        UnregisterOwnTypeLibrary();
        for (const LibraryServer::Class& served : server.classes)
            UnregisterComClass(served.registration);
        if (server.appId)
            UnregisterLibraryAppId(*server.appId, server.appName);
        return S_OK;
    });
}
