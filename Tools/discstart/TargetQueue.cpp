#include "TargetQueue.h"

#include "Platform/Boundary.h"
#include "Platform/Com.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Platform/WaitCursor.h"
#include "Platform/Win32Error.h"

#include <shellapi.h>

namespace omvi::discstart
{
namespace
{

/// The exit code by which a step asks for the implant message and ends the installation.
constexpr DWORD kImplantExitCode = 0x10000;
constexpr int kFirewallEntryCount = 9;
/// ShellExecute returns an error code up to this value.
constexpr INT_PTR kLastShellError = 32;

} // namespace

CTargetQueue::CTargetQueue(const Medium& medium, Machine& machine, Display& display, const Timings& timings)
    : m_medium{medium}, m_machine{machine}, m_display{display}, m_timings{timings}
{
}

CTargetQueue::~CTargetQueue()
{
    std::unique_lock lock{m_mutex};
    if (m_workerEnded.wait_for(lock, m_timings.workerGrace, [this] { return !m_running; }))
        return;
    SetEvent(m_abandoned.Get());
    // Ends a message box that nobody has answered.
    PostThreadMessageA(m_workerId, WM_QUIT, 0, 0);
}

bool CTargetQueue::AddTarget(const std::string& text)
{
    const std::vector<CTarget> plan = PlanStep(m_medium, text);
    const std::scoped_lock lock{m_mutex};
    m_steps.insert(m_steps.end(), plan.begin(), plan.end());
    return !plan.empty();
}

bool CTargetQueue::AddTargets(const std::string& list)
{
    for (const std::string& name : Split(list, ';'))
    {
        const std::optional<CTarget> step = CTarget::Read(m_medium, name);
        if (!step)
            return false;
        const std::scoped_lock lock{m_mutex};
        m_steps.push_back(*step);
    }
    return true;
}

void CTargetQueue::Start()
{
    const std::scoped_lock lock{m_mutex};
    if (m_running)
        return;
    m_worker = std::jthread{[this] {
        m_workerId = GetCurrentThreadId();
        ExportBoundary([this] { TargetWorker(); });
        const std::scoped_lock ending{m_mutex};
        m_running = false;
        m_workerEnded.notify_all();
    }};
    m_running = true;
}

bool CTargetQueue::IsRunning() const
{
    const std::scoped_lock lock{m_mutex};
    return m_running;
}

bool CTargetQueue::IsIdle() const
{
    const std::scoped_lock lock{m_mutex};
    return !m_running && m_steps.empty();
}

std::string CTargetQueue::TargetList() const
{
    const std::scoped_lock lock{m_mutex};
    std::string list;
    for (const CTarget& step : m_steps)
        list += (list.empty() ? "" : ";") + step.name;
    return list;
}

void CTargetQueue::TargetWorker()
{
    const ComApartment apartment;
    m_closingPage.clear();
    while (const std::optional<CTarget> step = Current())
        if (Run(*step) == Next::Stop)
            return;
    if (!m_closingPage.empty())
        m_display.Navigate(m_closingPage);
}

CTargetQueue::Next CTargetQueue::Run(const CTarget& step)
try
{
    if (step.IsAlreadyDone())
    {
        RemoveCurrent();
        return Next::GoOn;
    }
    if (m_medium.LacksPassword(step.cmdLine + ' ' + step.params))
        return Fail(step, ERROR_BAD_CONFIGURATION);
    if (!WaitForInstaller())
        return Next::Stop;
    const std::optional<std::string> document = step.Document();
    return document ? OpenDocument(step, *document) : RunProgram(step);
}
catch (const Win32Error& error)
{
    return Fail(step, error.Code());
}

CTargetQueue::Next CTargetQueue::OpenDocument(const CTarget& step, const std::string& document)
{
    RemoveCurrent();
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", document.c_str(), step.params.c_str(), m_medium.Root().c_str(), SW_SHOW);
    if (reinterpret_cast<INT_PTR>(result) <= kLastShellError)
        return Fail(step, ERROR_OPEN_FAILED);
    if (!step.post.empty())
        m_display.Navigate(step.post);
    return Next::GoOn;
}

CTargetQueue::Next CTargetQueue::RunProgram(const CTarget& step)
{
    const Handle process = StartProcess(step.CommandLine(), {}, step.silent ? SW_HIDE : SW_SHOWNORMAL, true);
    m_display.Navigate("wait.htm", step.friendlyName);
    if (!WaitCurrent(process))
        return Next::Stop;
    RemoveCurrent();
    AddToFirewall(step.name);
    m_closingPage = step.post;
    return HandleExitCode(step, step.ignoreRet ? ERROR_SUCCESS : ExitCodeOf(process));
}

CTargetQueue::Next CTargetQueue::HandleExitCode(const CTarget& step, DWORD code)
{
    switch (code)
    {
    case ERROR_SUCCESS:
        return Next::GoOn;
    case ERROR_SUCCESS_REBOOT_REQUIRED:
        m_display.Navigate("restart.htm", step.friendlyName);
        return Next::Stop;
    case kImplantExitCode:
        m_display.Inform(m_medium.Settings().ReadText(
            "Variables", m_medium.Language() == Medium::kGerman ? "ImplantText_1031" : "ImplantText_1033"));
        Clear();
        return Next::GoOn;
    default:
        return Fail(step, code);
    }
}

CTargetQueue::Next CTargetQueue::Fail(const CTarget& step, DWORD code)
{
    Clear();
    m_display.Navigate("error.htm", step.friendlyName,
                       Format("%d: %s", static_cast<int>(code), GetSystemErrorText(code).c_str()));
    return Next::Stop;
}

void CTargetQueue::AddToFirewall(const std::string& stepName)
{
    const IniFile& settings = m_medium.Settings();
    for (int number = 1; number <= kFirewallEntryCount; ++number)
    {
        const std::string entry = settings.ReadText(stepName, Format("AddToFW%d", number));
        const std::string name = settings.ReadText(entry, "Name");
        const std::string path = settings.ReadText(entry, "Path");
        if (!entry.empty() && !name.empty() && !path.empty())
            m_machine.AddApp2Firewall(m_medium.ExpandPlaceholders(path), name);
    }
}

/// False when the program's end does not wait any longer.
bool CTargetQueue::WaitForInstaller() const
{
    while (IsInstallerBusy())
    {
        const WaitCursor hourglass;
        OutputDebugStringA("MSI installation already running; waiting for termination");
        if (WaitForSingleObject(m_abandoned.Get(), static_cast<DWORD>(m_timings.installerRetry.count())) !=
            WAIT_TIMEOUT)
            return false;
    }
    return WaitForSingleObject(m_abandoned.Get(), 0) == WAIT_TIMEOUT;
}

/// False likewise.
bool CTargetQueue::WaitCurrent(const Handle& process) const
{
    const HANDLE events[] = {process.Get(), m_abandoned.Get()};
    return WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0;
}

std::optional<CTarget> CTargetQueue::Current() const
{
    const std::scoped_lock lock{m_mutex};
    return m_steps.empty() ? std::nullopt : std::optional{m_steps.front()};
}

void CTargetQueue::RemoveCurrent()
{
    const std::scoped_lock lock{m_mutex};
    m_steps.pop_front();
}

void CTargetQueue::Clear()
{
    const std::scoped_lock lock{m_mutex};
    m_steps.clear();
}

} // namespace omvi::discstart
