#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

// For benchmarks. Tests do not measure time.

namespace omvi
{

template <class Work>
double Milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}.count();
}

/// The fastest of several runs, which is the one that other programs disturbed least.
template <class Work>
double BestMilliseconds(Work&& work, int runs = 9)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min(best, Milliseconds(work));
    return best;
}

} // namespace omvi
