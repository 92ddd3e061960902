#pragma once

#include "Platform/Text.h"

#include <chrono>
#include <string>

namespace omvi::prepro
{

using LogCallback = void (*)(const char* text);

/// Null ends the logging.
void SetLogCallback(LogCallback callback);

/// Formats nothing while there is no callback.
OMVI_PRINTF(1, 2) void Log(const char* format, ...);

/// Logs one line when a step ends: its name, whatever the step has added, and the time it took.
class CStepTimer
{
public:
    explicit CStepTimer(std::string name = {}) : m_text{std::move(name)} {}
    CStepTimer(const CStepTimer&) = delete;
    CStepTimer& operator=(const CStepTimer&) = delete;
    ~CStepTimer();

    OMVI_PRINTF(2, 3) void Add(const char* format, ...);

private:
    std::string m_text;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace omvi::prepro
