#pragma once

#include "Road.h"

#include <optional>
#include <string>

namespace omvi::endurance
{

struct Plan
{
    int takes = 200;
    /// The same seed gives the same faults in the same order.
    unsigned seed = 0;
    /// Every take has the fault of this name, or none where it is that of `Fault{}`. Unset, half of the takes have
    /// one, drawn from all of the road's.
    std::optional<std::string> fault;
};

/// As the command line has it.
const Plan& GetPlan();

/// Runs the planned takes and prints the figures. Fails the current test unless nothing was lost, nothing was reported
/// wrongly and nothing has grown, between the first and the last reading or take by take.
///
/// For the first quarter the product is started anew for each take, as a host does it. That would hide every leak, so
/// for the rest it is kept running, and read at even steps after a warm-up that shows it each fault once and a few
/// takes more.
void Endure(Road& road);

} // namespace omvi::endurance
