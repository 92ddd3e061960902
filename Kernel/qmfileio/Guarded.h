#pragma once

#include "Format/FileIoFailure.h"

#include <new>

namespace omvi
{

/// Runs the body of an export and turns what it throws into a `FileIoError`.
template <class Body>
uint16_t Guarded(Body&& body) noexcept
try
{
    body();
    return FileIoError::kNone;
}
catch (const FileIoFailure& failure)
{
    return failure.code;
}
catch (const std::bad_alloc&)
{
    return FileIoError::kOutOfMemory;
}
catch (...)
{
    return FileIoError::kReadFailed;
}

} // namespace omvi
