#pragma once

#include <string>

namespace omvi::util
{

struct ProductInfo
{
    std::string name;
    /// "2.1" for version 2.1.0, and "2.13" for 2.1.3.
    std::string shortVersion;
};

/// From the version block of the running program. Both texts are empty when that has no product name.
ProductInfo ReadVersionInfo();

} // namespace omvi::util
