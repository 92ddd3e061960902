#pragma once

// The takes of the simulation mode, which need no device and give a test pattern.

#include "VerbContext.h"

namespace omvi
{

HRESULT DoSimulation(VerbContext& context);
HRESULT DoSimulationConst(VerbContext& context);
/// There is no such simulation.
HRESULT DoSimulationService(VerbContext& context);

} // namespace omvi
