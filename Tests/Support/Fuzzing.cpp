#include "Tests/Support/Fuzzing.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace
{

/// The heap that the input under test holds, and the most it held; kept by the sanitizer's allocation hooks.
std::atomic<int64_t> held{0};
std::atomic<int64_t> peak{0};

void CountAllocation(const volatile void* /*block*/, size_t size)
{
    const int64_t now =
        held.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size);
    int64_t most = peak.load(std::memory_order_relaxed);
    while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed))
    {
    }
}

/// A block that is not the heap's, freed twice say, is left to the sanitizer, which tells where it came from.
void CountRelease(const volatile void* block)
{
    const auto* const owned = const_cast<const void*>(block);
    if (__sanitizer_get_ownership(owned))
        held.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(owned)), std::memory_order_relaxed);
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

/// Makes the last argument, the corpus folder, anew with the seeds in it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
    const std::filesystem::path corpus = (*argv)[*argc - 1];
    if (corpus.extension() != ".corpus")
        return 0;
    std::filesystem::remove_all(corpus);
    std::filesystem::create_directories(corpus);
    int number = 0;
    for (const omvi::Bytes& seed : omvi::FuzzSeeds())
        std::ofstream{corpus / std::to_string(++number), std::ios::binary} << omvi::AsText(seed);
    return 0;
}

__attribute__((weak)) omvi::FuzzLimits omvi::FuzzInputLimits()
{
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const omvi::FuzzLimits limits = omvi::FuzzInputLimits();
    const int64_t before = held.load(std::memory_order_relaxed);
    peak.store(before, std::memory_order_relaxed);
    const double start = CpuSeconds();

    omvi::Fuzz(std::as_bytes(std::span{data, size}));

    const double seconds = CpuSeconds() - start;
    const auto bytes = static_cast<size_t>(peak.load(std::memory_order_relaxed) - before);
    const size_t allowed = limits.heapBytes + limits.heapBytesPerInputByte * size;
    if (seconds > limits.seconds || bytes > allowed)
    {
        std::fprintf(stderr, "An input of %zu bytes took %.3f s and %zu bytes of heap; it may take %.3f s and %zu.\n",
                     size, seconds, bytes, limits.seconds, allowed);
        std::abort();
    }
    return 0;
}
