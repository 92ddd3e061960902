#pragma once

#include <chrono>

namespace omvi::discstart
{

/// The program's long waits.
struct Timings
{
    /// Between two looks for the page file after a restart, when its drive may not be ready yet.
    std::chrono::milliseconds pageFileRetry{10'000};
    /// Between two looks of the wait page at the queue.
    std::chrono::milliseconds idleCheck{5'000};
    std::chrono::milliseconds installerRetry{5'000};
    /// How long the program's end waits for the steps that are left.
    std::chrono::milliseconds workerGrace{20'000};
};

} // namespace omvi::discstart
