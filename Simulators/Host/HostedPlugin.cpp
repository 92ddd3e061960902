#include "Simulators/Host/HostedPlugin.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"

#include <tlhelp32.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace omvi::host
{
namespace
{

constexpr DISPID kRun = 14;
constexpr DWORD kGraceMs = 5000;

template <class Call>
auto InBackground(Call call)
{
    return std::async(std::launch::async, [call] {
        const ComApartment apartment{COINIT_MULTITHREADED};
        return call();
    });
}

/// The apartment would end with each call's thread. A thread that enters it and never leaves keeps it.
void KeepMultithreadedApartment()
{
    static std::once_flag started;
    std::call_once(started, [] {
        // Not a std::latch: with this toolchain its waiter can miss the count-down and sleep for ever.
        std::promise<void> entered;
        std::future<void> hasEntered = entered.get_future();
        std::thread{[entered = std::move(entered)]() mutable {
            const ComApartment apartment{COINIT_MULTITHREADED};
            entered.set_value();
            Sleep(INFINITE);
        }}.detach();
        WaitOrEnd("the thread that keeps the apartment", hasEntered);
    });
}

/// Waits for a call to the plug-in. One that does not return is ended with `endCall`, which the future's end waits for.
template <class T>
T Await(const std::string& what, std::future<T> call, const std::function<void()>& endCall)
{
    try
    {
        return WaitFor(what, call);
    }
    catch (...)
    {
        if (call.valid())
            endCall();
        throw;
    }
}

/// Wine can wait for ever when the plug-in's only stub of an interface is released just as a call on it ends. Its reply
/// comes before that end, of which there is no other sign.
void LetLastCallEnd()
{
    Sleep(100);
}

Dispatch CreatePlugin(const std::string& progId)
{
    ComPtr<IClassFactory> factory;
    Check(CoGetClassObject(ClassIdOf(progId), CLSCTX_LOCAL_SERVER, nullptr, IID_PPV_ARGS(factory.GetAddressOf())));
    ComPtr<IDispatch> plugin;
    Check(factory->CreateInstance(nullptr, IID_PPV_ARGS(plugin.GetAddressOf())));
    LetLastCallEnd();
    return Dispatch{plugin.Get()};
}

std::set<DWORD> ChildProcesses()
{
    std::set<DWORD> children;
    const Handle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    PROCESSENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL found = Process32First(snapshot.Get(), &entry); found; found = Process32Next(snapshot.Get(), &entry))
        if (entry.th32ParentProcessID == GetCurrentProcessId())
            children.insert(entry.th32ProcessID);
    return children;
}

/// The children of this process that were not among `before`.
std::vector<DWORD> NewChildProcesses(const std::set<DWORD>& before)
{
    std::vector<DWORD> children;
    std::ranges::set_difference(ChildProcesses(), before, std::back_inserter(children));
    return children;
}

} // namespace

std::string Request::Xml() const
{
    const SYSTEMTIME& born = patient.dateOfBirth;
    return Format(
               R"(<LASTPARAM verb="%s" hwnd="0" left="%ld" top="%ld" right="%ld" bottom="%ld" servicepasschecked="%s">)",
               verb.c_str(), windowRect.left, windowRect.top, windowRect.right, windowRect.bottom,
               servicePasswordChecked ? "true" : "false") +
           Format(R"(<PATIENT lastname="%s" firstname="%s" externalid="%s" dateofbirth="%04d-%02d-%02dT00:00:00"/>)",
                  patient.lastName.c_str(), patient.firstName.c_str(), patient.externalId.c_str(), born.wYear,
                  born.wMonth, born.wDay) +
           Format(R"(<MODALITY id="%s" taketype="%s" regio="%s" orientation="%d"/></LASTPARAM>)", deviceId.c_str(),
                  takeType.c_str(), region.c_str(), orientation);
}

HostedPlugin::HostedPlugin(const std::string& progId)
{
    KeepMultithreadedApartment();
    // Under Wine it is the client that starts a local server.
    const std::set<DWORD> before = ChildProcesses();
    Await("the start of " + progId, InBackground([&] { m_plugin = CreatePlugin(progId); }), [&] {
        for (const DWORD child : NewChildProcesses(before))
            TerminateProcess(Handle{OpenProcess(PROCESS_TERMINATE, FALSE, child)}.Get(), EXIT_FAILURE);
    });
    for (const DWORD child : NewChildProcesses(before))
        m_process.Reset(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, child));
}

HostedPlugin::~HostedPlugin()
{
    const auto released = InBackground([this] {
        if (m_run.valid())
            m_run.wait();
        LetLastCallEnd();
        m_plugin = {};
    });
    if (WaitForSingleObject(m_process.Get(), kGraceMs) == WAIT_TIMEOUT)
        End();
}

void HostedPlugin::End() const
{
    // Every call into the process then fails.
    TerminateProcess(m_process.Get(), EXIT_FAILURE);
}

DISPID HostedPlugin::IdOf(const std::string& member) const
{
    std::wstring name = ToWide(member);
    LPOLESTR names[] = {name.data()};
    DISPID id;
    Check(m_plugin.Object()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    return id;
}

std::string HostedPlugin::Get(const std::string& property) const
{
    return Await("the plug-in's " + property, InBackground([&] { return m_plugin.Get<std::string>(IdOf(property)); }),
                 [this] { End(); });
}

void HostedPlugin::Put(const std::string& property, const std::string& value) const
{
    Await("the plug-in to take " + property, InBackground([&] { m_plugin.Put(IdOf(property), value); }),
          [this] { End(); });
}

void HostedPlugin::StartWith(const std::string& request)
{
    Put("LastParameters", request);
    m_run = InBackground([this] { return m_plugin.Call<HRESULT>(kRun); });
}

HRESULT HostedPlugin::WaitForRun()
{
    WaitUntil("the return of Run",
              [&] { return m_run.wait_for(std::chrono::seconds{0}) == std::future_status::ready; });
    return m_run.get();
}

std::string HostedPlugin::Result()
{
    WaitForRun();
    return Get("LastParameters");
}

DWORD HostedPlugin::Release()
{
    if (m_run.valid())
        WaitForRun();
    LetLastCallEnd();
    Await("the plug-in's release", InBackground([this] { m_plugin = {}; }), [this] { End(); });
    return WaitForExit(m_process);
}

} // namespace omvi::host
