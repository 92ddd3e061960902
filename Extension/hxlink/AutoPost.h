#pragma once

#include "HostLibraries.h"

#include <vector>

namespace omvi
{

/// The automatic post-processing that "vantiro.ini" sets for one take type.
struct AutoPostSettings
{
    bool enabled = false;
    /// In the order in which they run. None is 0.
    std::vector<uint32_t> filterClasses;
    /// The parameters of filter class 2, separated by commas.
    std::string wwe;

    static AutoPostSettings Read(const HostLibraries& host, const std::string& hostFolder, const std::string& takeType);
};

/// Filters the image of a take record in place, up to the first class that is not known. `applied` becomes 1 as soon
/// as the image may have changed. Throws `HxlinkFailure`.
void RunFilters(const HostLibraries& host, const AutoPostSettings& settings, HGLOBAL take, int& applied);

} // namespace omvi
