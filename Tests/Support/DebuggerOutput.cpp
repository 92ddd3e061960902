#include "Tests/Support/DebuggerOutput.h"

#include <mutex>

#include <windows.h>

namespace omvi
{
namespace
{

std::mutex collectedMutex;
std::string collected;

/// Debugger output travels as an exception, with the text's address as its second parameter.
LONG CALLBACK Collect(EXCEPTION_POINTERS* exception)
{
    if (const EXCEPTION_RECORD& record = *exception->ExceptionRecord; record.ExceptionCode == DBG_PRINTEXCEPTION_C)
    {
        const std::lock_guard lock{collectedMutex};
        collected += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

DebuggerOutput::DebuggerOutput()
{
    collected.clear();
    m_handler = AddVectoredExceptionHandler(TRUE, Collect);
}

DebuggerOutput::~DebuggerOutput()
{
    RemoveVectoredExceptionHandler(m_handler);
}

std::string DebuggerOutput::Text() const
{
    const std::lock_guard lock{collectedMutex};
    return collected;
}

} // namespace omvi
