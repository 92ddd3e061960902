#pragma once

#include <cstdint>

#include <windows.h>

namespace omvi::endurance
{

/// What a process holds. Tests/Support/Usage.h explains each figure.
struct Footprint
{
    int64_t threads = 0;
    int64_t kernelHandles = 0;
    int64_t guiHandles = 0;
    int64_t runtimeHeap = 0;
    int64_t systemHeap = 0;
};

struct Figure
{
    const char* name;
    int64_t Footprint::*value;
    /// By how much it may differ between two like moments, however many takes lie between them.
    int64_t play = 0;
    /// By how much it may grow a take, as the readings over a run have it (`GrowthPerTake`). That growth over the run
    /// stays below one unit even where this gives less, so that a count may not grow at all.
    double growthPerTake = 0;
};

inline constexpr Figure kFigures[] = {
    {"threads", &Footprint::threads},
    {"kernel handles", &Footprint::kernelHandles},
    {"windows and GDI handles", &Footprint::guiHandles},
    // Less than the smallest block that the heap hands out, were one lost with every take.
    {"bytes of the C++ heap", &Footprint::runtimeHeap, 0, 1},
    // Wine keeps the INI files and the strings that were used last there.
    {"bytes of the system heap", &Footprint::systemHeap, 8192, 1},
};

/// Measures any process from the inside, through Gauge.dll. Each figure is the least of several readings, so that what
/// is still being cleared away does not count.
Footprint FootprintOf(DWORD processId);

} // namespace omvi::endurance
