#pragma once

#include "ImageFileCodes.h"

namespace omvi
{

/// Ends a call with a `FileIoError`. A file that ends too early throws `TruncatedInput` instead.
struct FileIoFailure
{
    uint16_t code;
};

inline void Require(bool condition, uint16_t errorCode)
{
    if (!condition)
        throw FileIoFailure{errorCode};
}

} // namespace omvi
