#pragma once

#include "Platform/Bytes.h"

// What the source of a fuzzer defines.

namespace omvi
{

/// Well-formed inputs, from which the fuzzer starts.
std::vector<Bytes> FuzzSeeds();

/// Feeds one input to the code under test, and catches the exceptions with which that may refuse it.
void Fuzz(ByteView input);

} // namespace omvi
