#include "QmNetThreadCaller.h"

#include "Platform/Handle.h"

#include <process.h>

#include <memory>

namespace omvi
{
namespace
{

constexpr unsigned kThreadFailed = 1;

std::atomic<CQmNetThreadCaller*> g_instance = nullptr;

/// Belongs to its thread.
struct Worker
{
    ParamInfo info;
    Handle handle; ///< Empty when the starter owns it.
};

void Report(const ParamInfo& thread, const CQmNetException& exception) noexcept
{
    try
    {
        if (const auto handler = CQmNetThreadCaller::GetExceptionHandler())
            handler(thread, exception);
    }
    catch (...)
    {
        // There is nobody left to tell.
    }
}

unsigned __stdcall RunWorker(void* parameter)
{
    const std::unique_ptr<Worker> worker{static_cast<Worker*>(parameter)};
    try
    {
        return worker->info.function(worker->info.parameter);
    }
    catch (const CQmNetException& exception)
    {
        Report(worker->info, exception);
    }
    catch (...)
    {
        Report(worker->info, CQmNetException{"Unknown Error"});
    }
    return kThreadFailed;
}

} // namespace

std::atomic<CQmNetThreadCaller::ExceptionHandler> CQmNetThreadCaller::m_ExceptionHandlerGl = nullptr;

CQmNetThreadCaller* CQmNetThreadCaller::Instance(ExceptionHandler handler)
{
    if (handler)
        m_ExceptionHandlerGl = handler;

    std::unique_ptr<CQmNetThreadCaller> fresh{new CQmNetThreadCaller};
    CQmNetThreadCaller* existing = nullptr;
    return g_instance.compare_exchange_strong(existing, fresh.get()) ? fresh.release() : existing;
}

CQmNetThreadCaller::ExceptionHandler CQmNetThreadCaller::GetExceptionHandler()
{
    return m_ExceptionHandlerGl;
}

void CQmNetThreadCaller::DeleteInstance()
{
    delete g_instance.exchange(nullptr);
}

HANDLE CQmNetThreadCaller::BeginThread(ThreadFunction function, void* parameter, int32_t threadId, bool duplicate)
{
    auto worker = std::make_unique<Worker>(ParamInfo{function, parameter, threadId});
    const auto thread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunWorker, worker.get(), CREATE_SUSPENDED, nullptr));
    if (!thread)
        ThrowQmNetException("Error in BeginThread", kNetFailure, GetLastError());

    Worker* const started = worker.release();
    if (!duplicate)
        started->handle = Handle{thread};
    ResumeThread(thread);
    return thread;
}

DWORD WaitYield(DWORD count, const HANDLE* handles, DWORD timeout, HWND window)
{
    for (;;)
    {
        const DWORD result = MsgWaitForMultipleObjectsEx(count, handles, timeout, QS_ALLINPUT, 0);
        if (result != WAIT_OBJECT_0 + count)
            return result;
        yield(window);
    }
}

bool yield(HWND window)
{
    MSG message;
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

} // namespace omvi
