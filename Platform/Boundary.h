#pragma once

#include <type_traits>

namespace omvi
{

/// Runs the body of a flat export or a window procedure, which no exception may leave, and gives `failure` for one.
template <class Result, class Body>
Result ExportBoundary(Result failure, Body&& body) noexcept
try
{
    return body();
}
catch (...)
{
    return failure;
}

/// For an export that has no result by which to report a failure.
template <class Body>
void ExportBoundary(Body&& body) noexcept
try
{
    static_assert(std::is_void_v<decltype(body())>);
    body();
}
catch (...)
{
}

} // namespace omvi
