#pragma once

#include "ImagingResult.h"

namespace omvi
{

/// Ends a call with an `ImagingResult`. A file that ends too early throws `TruncatedInput` instead.
struct ImagingFailure
{
    int code;
};

inline void Expect(bool condition, int failureCode = ImagingResult::kFailure)
{
    if (!condition)
        throw ImagingFailure{failureCode};
}

/// For a variant of a format that is well-formed but not read.
inline void ExpectSupported(bool condition)
{
    Expect(condition, ImagingResult::kUnsupportedFormat);
}

} // namespace omvi
