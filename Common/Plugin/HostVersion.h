#pragma once

#include <optional>

namespace omvi
{

struct HostVersion
{
    int major = 0;
    int minor = 0;
};

/// The version of the running VANTIRO, and 0.0 when it does not run. None when it gives no "major.minor".
std::optional<HostVersion> GetHostVersion();

} // namespace omvi
