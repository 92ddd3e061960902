#pragma once

#include "QmNetException.h"

#include <windows.h>

#include <atomic>

namespace omvi
{

using ThreadFunction = uint32_t (*)(void* parameter);

/// What a worker thread was started with.
struct ParamInfo
{
    ThreadFunction function;
    void* parameter; ///< For the threads of a `CQmNetSession`: that session.
    int32_t threadId;
};

/// Starts worker threads and hands whatever they throw to one process-wide handler.
class QMNET_API CQmNetThreadCaller
{
public:
    /// Runs on the thread that failed, as its last act.
    using ExceptionHandler = void (*)(const ParamInfo& thread, const CQmNetException& exception);

    static std::atomic<ExceptionHandler> m_ExceptionHandlerGl;

    /// A handler that is given replaces the current one.
    static CQmNetThreadCaller* Instance(ExceptionHandler handler = nullptr);
    static ExceptionHandler GetExceptionHandler();
    static void DeleteInstance();

    /// With `duplicate` the caller owns the returned handle; without, it is closed when the thread ends.
    HANDLE BeginThread(ThreadFunction function, void* parameter, int32_t threadId, bool duplicate);

private:
    CQmNetThreadCaller() = default;
};

/// Waits for one of the handles and dispatches the window's messages meanwhile. Each message restarts the timeout.
QMNET_API DWORD WaitYield(DWORD count, const HANDLE* handles, DWORD timeout, HWND window);

/// Dispatches the window's pending messages. False when it took a quit message, which is then gone.
QMNET_API bool yield(HWND window);

} // namespace omvi
