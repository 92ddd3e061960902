#include "Tests/Support/Worker.h"

#include "Tests/Support/Waiting.h"

#include <stdexcept>

namespace omvi
{

Worker::~Worker()
{
    // Work that overran uses what its caller owns, which may be going now.
    if (m_overrun)
        WaitOrEnd("the work that overran", m_done.Get());
    m_work = nullptr;
    SetEvent(m_handed.Get());
    WaitOrEnd("the worker's end", m_thread.Get());
}

void Worker::Do(std::function<void()> work)
{
    if (m_overrun)
        throw std::runtime_error{"the worker is still at work that overran"};
    m_work = std::move(work);
    SetEvent(m_handed.Get());
    if (WaitForSingleObject(m_done.Get(), kPatienceMilliseconds) != WAIT_OBJECT_0)
    {
        m_overrun = true;
        throw GaveUpWaitingFor("the worker");
    }
}

/// Until it is handed no work.
DWORD WINAPI Worker::Serve(void* parameter)
{
    auto& worker = *static_cast<Worker*>(parameter);
    for (;;)
    {
        WaitForSingleObject(worker.m_handed.Get(), INFINITE);
        if (!worker.m_work)
            return 0;
        worker.m_work();
        SetEvent(worker.m_done.Get());
    }
}

} // namespace omvi
