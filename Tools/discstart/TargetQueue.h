#pragma once

#include "Platform/Handle.h"
#include "Platform/Mutex.h"

#include "Display.h"
#include "Target.h"
#include "Timings.h"

#include <deque>
#include <mutex>
#include <thread>

namespace omvi::discstart
{

/// The steps that are to run, and the one worker thread that runs them. A step stays first in the queue while it runs.
class CTargetQueue
{
public:
    CTargetQueue(const Medium& medium, Machine& machine, Display& display, const Timings& timings);

    /// Gives the worker its time of grace. A program that runs even then is left running.
    ~CTargetQueue();

    /// Queues a step behind its Pre steps; nothing when it is not valid.
    bool AddTarget(const std::string& text);

    /// Queues the steps of a list such as "a;b" without their Pre steps, up to the first that does not exist.
    bool AddTargets(const std::string& list);

    /// Does nothing while the worker runs.
    void Start();

    bool IsRunning() const;
    bool IsIdle() const;

    /// The queue as `AddTargets` takes it.
    std::string TargetList() const;

private:
    enum class Next
    {
        GoOn,
        Stop,
    };

    void TargetWorker();
    Next Run(const CTarget& step);
    Next OpenDocument(const CTarget& step, const std::string& document);
    Next RunProgram(const CTarget& step);
    Next HandleExitCode(const CTarget& step, DWORD code);
    Next Fail(const CTarget& step, DWORD code);
    void AddToFirewall(const std::string& stepName);
    bool WaitForInstaller() const;
    bool WaitCurrent(const Handle& process) const;

    std::optional<CTarget> Current() const;
    void RemoveCurrent();
    void Clear();

    const Medium& m_medium;
    Machine& m_machine;
    Display& m_display;
    const Timings m_timings;

    mutable Mutex m_mutex;
    ConditionVariable m_workerEnded;
    std::deque<CTarget> m_steps;
    bool m_running = false;

    /// The Post page of the last program that ended. The worker's own.
    std::string m_closingPage;
    std::atomic<DWORD> m_workerId = 0;
    const Handle m_abandoned{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    std::jthread m_worker;
};

} // namespace omvi::discstart
