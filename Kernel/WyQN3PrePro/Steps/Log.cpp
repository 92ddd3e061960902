#include "Log.h"

#include <cstdarg>

namespace omvi::prepro
{
namespace
{

LogCallback logCallback = nullptr;

} // namespace

void SetLogCallback(LogCallback callback)
{
    logCallback = callback;
}

void Log(const char* format, ...)
{
    if (!logCallback)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string line = FormatList(format, arguments);
    va_end(arguments);
    logCallback(line.c_str());
}

void CStepTimer::Add(const char* format, ...)
{
    if (!logCallback)
        return;
    va_list arguments;
    va_start(arguments, format);
    m_text += FormatList(format, arguments);
    va_end(arguments);
}

CStepTimer::~CStepTimer()
{
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - m_start;
    try
    {
        Log("%s%10.3lfms\n", m_text.c_str(), elapsed.count());
    }
    catch (const std::bad_alloc&)
    {
        // A lost log line must not cost the image.
    }
}

} // namespace omvi::prepro
