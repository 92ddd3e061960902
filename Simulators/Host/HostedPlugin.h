#pragma once

#include "Platform/Dispatch.h"
#include "Platform/Handle.h"
#include "Simulators/Host/HostState.h"

#include <future>

namespace omvi::host
{

/// What the host asks of a plug-in. Its texts go into the document as they are.
struct Request
{
    std::string verb = "dostandard";
    std::string deviceId{};
    std::string region = "46";
    std::string takeType = "XI";
    int orientation = 0;
    Patient patient{};
    bool servicePasswordChecked = false;
    RECT windowRect{};

    /// The `LASTPARAM` document.
    std::string Xml() const;
};

/// A plug-in program as VANTIRO starts and drives it. The calls are made on threads of their own, so that the caller
/// can work the plug-in's dialogs meanwhile.
///
///     HostedPlugin plugin{"WyQN3E.QN3_Ethernet"};
///     plugin.Start({.verb = "dostandard"});
///     host.WaitForCall("Application.CloseProgram");
///     const std::string result = plugin.Result();
///     EXPECT_EQ(plugin.Release(), 0);
class HostedPlugin
{
public:
    explicit HostedPlugin(const std::string& progId);
    /// Releases the plug-in, and ends its process if that does not end by itself.
    ~HostedPlugin();

    /// A property such as "Reserved". These two throw `ComError`.
    std::string Get(const std::string& property) const;
    void Put(const std::string& property, const std::string& value) const;

    /// Puts the request and calls `Run`, without waiting for that to return.
    void Start(const Request& request) { StartWith(request.Xml()); }
    void StartWith(const std::string& request);
    /// Waits for what `Run` returns.
    HRESULT WaitForRun();
    /// The same, and then reads `LastParameters`.
    std::string Result();

    /// Lets go of the plug-in, waits for the end of its process and returns the exit code.
    DWORD Release();
    const Handle& Process() const { return m_process; }

private:
    DISPID IdOf(const std::string& member) const;
    /// Ends the plug-in's process, and with it every call that waits for it.
    void End() const;

    Dispatch m_plugin; ///< Lives in the multithreaded apartment.
    Handle m_process;
    std::shared_future<HRESULT> m_run;
};

} // namespace omvi::host
