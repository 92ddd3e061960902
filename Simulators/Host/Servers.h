#pragma once

#include "Platform/Dispatch.h"
#include "Simulators/Host/SimulatedHost.h"

// The host's automation objects.

namespace omvi::host
{

using ServerMaker = Dispatch (*)(SharedState&);

Dispatch MakeApplication(SharedState& shared);
Dispatch MakeExam(SharedState& shared);
Dispatch MakeOptionsStore(SharedState& shared);
Dispatch MakeTextServer(SharedState& shared);
Dispatch MakeSensorManager(SharedState& shared);

bool WriteOption(HostState& state, const std::string& name, const std::string& value);

} // namespace omvi::host
