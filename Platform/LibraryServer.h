#pragma once

#include "Platform/ClassFactory.h"
#include "Platform/ComRegistration.h"

#include <optional>
#include <vector>

namespace omvi
{

/// An in-process server of automation classes, with its type library in its resources.
struct LibraryServer
{
    struct Class
    {
        ComClass registration;
        ObjectCreator create;
    };

    std::string appName;
    std::optional<GUID> appId;
    std::vector<Class> classes;
};

/// What such a library defines. It links LibraryServer, which gives it DllGetClassObject, DllCanUnloadNow,
/// DllRegisterServer and DllUnregisterServer.
LibraryServer DescribeLibraryServer();

} // namespace omvi
