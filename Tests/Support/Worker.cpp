#include "Tests/Support/Worker.h"

#include "Tests/Support/Waiting.h"

#include <stdexcept>

namespace omvi
{

Worker::~Worker()
{
    m_work = nullptr;
    SetEvent(m_handed.Get());
    WaitForSingleObject(m_thread.Get(), INFINITE);
}

void Worker::Do(std::function<void()> work)
{
    m_work = std::move(work);
    SetEvent(m_handed.Get());
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(kPatience);
    if (WaitForSingleObject(m_done.Get(), static_cast<DWORD>(patience.count())) != WAIT_OBJECT_0)
        throw std::runtime_error{"gave up waiting for the worker"};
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
