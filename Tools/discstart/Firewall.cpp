#include "Firewall.h"

#include "Platform/Com.h"
#include "Platform/Text.h"
#include "Platform/Variant.h"

#include <netfw.h>

namespace omvi::discstart
{
namespace
{

void Require(HRESULT result, const char* failure)
{
    if (FAILED(result))
        throw ComError{result, failure};
}

template <class Interface>
ComPtr<Interface> Create(const CLSID& classId, const char* failure)
{
    ComPtr<Interface> object;
    Require(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(object.GetAddressOf())), failure);
    return object;
}

ComPtr<INetFwAuthorizedApplications> AuthorizedApplications()
{
    const auto manager = Create<INetFwMgr>(__uuidof(NetFwMgr), "Could not get firewall settings manager");
    ComPtr<INetFwPolicy> policy;
    Require(manager->get_LocalPolicy(policy.GetAddressOf()), "Could not get firewall policy");
    ComPtr<INetFwProfile> profile;
    Require(policy->get_CurrentProfile(profile.GetAddressOf()), "Could not get current firewall profile");
    ComPtr<INetFwAuthorizedApplications> applications;
    Require(profile->get_AuthorizedApplications(applications.GetAddressOf()), "Could not get authorized apps");
    return applications;
}

void Enable(INetFwAuthorizedApplication& application)
{
    Require(application.put_Enabled(VARIANT_TRUE), "Could not enable app");
}

void EnableKnown(INetFwAuthorizedApplication& application)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    Require(application.get_Enabled(&enabled), "Could not get enabled status of app");
    if (!enabled)
        Enable(application);
}

void AddNew(INetFwAuthorizedApplications& applications, const std::string& path, const std::string& name)
{
    const auto application = Create<INetFwAuthorizedApplication>(__uuidof(NetFwAuthorizedApplication),
                                                                 "Could not create instance for authorized app");
    Require(application->put_ProcessImageFileName(ToBstr(path)), "Could not set process image file name");
    Require(application->put_Name(ToBstr(name)), "Could not set name");
    Enable(*application.Get());
    Require(applications.Add(application.Get()), "Could not add app");
}

} // namespace

bool AuthorizeInFirewall(const std::string& path, const std::string& name)
try
{
    Require(path.empty() || name.empty() ? E_INVALIDARG : S_OK, "Invalid name or file path");
    const ComPtr<INetFwAuthorizedApplications> applications = AuthorizedApplications();
    if (ComPtr<INetFwAuthorizedApplication> known;
        SUCCEEDED(applications->Item(ToBstr(path), known.GetAddressOf())) && known)
        EnableKnown(*known.Get());
    else
        AddNew(*applications.Get(), path, name);
    return true;
}
catch (...)
{
    const ComError error = CaughtError();
    OutputDebugStringA(Format("Error in AddApp2Firewall(): %s, hr=%ld\n", error.what(), error.Code()).c_str());
    return false;
}

} // namespace omvi::discstart
