#pragma once

#include <optional>
#include <string>

namespace omvi
{

/// How VANTIRO names itself in an image's mark.
struct HostProduct
{
    std::string name;
    std::string version;
};

/// From a program's version block; nothing when that lacks any of it.
std::optional<HostProduct> GetVersionInfo(const std::string& program);

} // namespace omvi
