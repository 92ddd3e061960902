#pragma once

#include "Platform/Bytes.h"

#include <cstddef>

// What the source of a fuzzer defines.

namespace omvi
{

/// Well-formed inputs, from which the fuzzer starts.
std::vector<Bytes> FuzzSeeds();

/// Feeds one input to the code under test, and catches the exceptions with which that may refuse it.
void Fuzz(ByteView input);

/// What one input may cost at the most, sanitizers included. A reader's work has to stay in proportion to the bytes
/// that it was given: an input that makes it go over its data again and again, or make what its counts claim rather
/// than what it brought, ends the fuzzer here, long before it would run into the fuzzer's own limits of minutes and
/// gigabytes. The heap is that of the whole input, the target's own making and checking included, so a target whose
/// checks need more says so. The defaults leave about four times the heap that the readers take at the most, and ten
/// times the time of the slowest, since while fuzzing an input is now and then charged tens of milliseconds that it
/// does not take when it runs alone.
struct FuzzLimits
{
    /// The processor time of the thread that reads.
    double seconds = 0.25;
    /// The most heap held at once, besides what was held before.
    size_t heapBytes = size_t{128} << 10;
    size_t heapBytesPerInputByte = 128;
};

/// The limits of a fuzzer whose source defines no others.
FuzzLimits FuzzInputLimits();

} // namespace omvi
