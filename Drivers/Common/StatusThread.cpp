#include "Drivers/Common/StatusThread.h"

#include "Platform/Win32Error.h"

#include <utility>

namespace omvi
{
namespace
{

struct Job
{
    StatusThread::Work work;
    std::shared_ptr<StopSignal> stop;
};

DWORD WINAPI RunJob(void* parameter)
{
    const std::unique_ptr<Job> job{static_cast<Job*>(parameter)};
    try
    {
        job->work(*job->stop);
        return 0;
    }
    catch (...)
    {
        return 1;
    }
}

void KeepModuleLoaded()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const char*>(&RunJob), &module);
}

bool WaitFor(HANDLE object, std::chrono::milliseconds time)
{
    return WaitForSingleObject(object, static_cast<DWORD>(time.count())) == WAIT_OBJECT_0;
}

} // namespace

StopSignal::StopSignal() : m_event{CreateEventA(nullptr, TRUE, FALSE, nullptr)}
{
    if (!m_event)
        ThrowLastError("Cannot create the status thread's event");
}

bool StopSignal::Pause(std::chrono::milliseconds time) const
{
    return WaitFor(Event(), time);
}

void StatusThread::Start(Work work)
{
    Stop();
    m_stop = std::make_shared<StopSignal>();
    auto job = std::make_unique<Job>(std::move(work), m_stop);
    m_thread = Handle{CreateThread(nullptr, 0, RunJob, job.get(), CREATE_SUSPENDED, nullptr)};
    if (!m_thread)
        ThrowLastError("Cannot create the status thread");
    job.release();
    ResumeThread(m_thread.Get());
}

bool StatusThread::Stop()
{
    const Handle thread = std::exchange(m_thread, {});
    if (!thread)
        return true;
    std::exchange(m_stop, {})->Raise();
    const bool isOwnThread = GetThreadId(thread.Get()) == GetCurrentThreadId();
    if (!isOwnThread && WaitFor(thread.Get(), m_patience))
        return true;
    KeepModuleLoaded();
    return isOwnThread;
}

} // namespace omvi
