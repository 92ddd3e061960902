#include "Footprint.h"

#include "Tests/Support/Usage.h"

using namespace omvi;

/// Runs as a thread of the process that is measured.
extern "C" DWORD WINAPI MeasureFootprint(endurance::Footprint* footprint)
{
    footprint->threads = CountThreads();
    footprint->kernelHandles = CountKernelHandles();
    footprint->guiHandles = CountGuiHandles();
    footprint->runtimeHeap = RuntimeHeapBytes();
    footprint->systemHeap = SystemHeapBytes();
    return 0;
}
