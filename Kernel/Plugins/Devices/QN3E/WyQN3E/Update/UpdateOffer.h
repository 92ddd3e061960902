#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace omvi
{

struct CSWUpdateComponent;
struct CSWUpdateMainVersion;
using CSWUpdateComponents = std::vector<CSWUpdateComponent>;
using CSWUpdateMainVersions = std::vector<CSWUpdateMainVersion>;

/// A software version that the update image offers.
struct CSWUpdateMainVersion
{
    long id = -1;
    std::string name;
    CSWUpdateComponents components; ///< What it consists of; empty for a version of a single component.
};

/// A part of the device that has software of its own.
struct CSWUpdateComponent
{
    long id = -1; ///< The device index.
    std::string name;
    std::string installedVersion;
    std::string targetVersion;
    bool willBeUpdated = false;
    CSWUpdateMainVersions versions; ///< What it can take; only in the expert mode.
};

/// Reads "name, installed version, [target version,] flag", separated by tabs. What comes before a fault is kept.
bool ParseComponentValue(std::string_view value, CSWUpdateComponent& component);

/// Compares versions such as "V2.10" as decimal numbers, so that 2.9 is newer than 2.10.
bool IsTargetOlder(std::string_view installed, std::string_view target);

} // namespace omvi
