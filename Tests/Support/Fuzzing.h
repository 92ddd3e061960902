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
/// than what it brought, ends the fuzzer here, long before it would run into the fuzzer's own limits. The defaults
/// leave about ten times the time that the slowest reader takes, and far more heap than any holds.
struct FuzzLimits
{
    /// The processor time of the thread that reads.
    double seconds = 0.25;
    /// The most heap held at once, besides what was held before.
    size_t heapBytes = size_t{16} << 20;
    size_t heapBytesPerInputByte = 256;
};

/// The limits of a fuzzer whose source defines no others.
FuzzLimits FuzzInputLimits();

} // namespace omvi
